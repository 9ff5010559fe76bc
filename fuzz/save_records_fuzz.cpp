// Save records: any text as the file of any record. Reading never crashes or hangs; a text that
// is not a JSON object is refused with std::runtime_error; and what a record then writes reads
// back into the same record without a problem (so the shutdown save never writes a file that the
// next start cannot read, or reads differently). The first byte picks the record.
#include <stdexcept>

#include "common_modules/quests/quest_save_data.h"
#include "common_modules/rate_us/rate_us_data.h"
#include "fuzz_support.h"
#include "persistence/user_data.h"
#include "persistence/user_inventory.h"
#include "persistence/user_stats.h"
#include "services/analytics/analytics_data.h"

namespace {

template <typename Record>
void ReadWriteRead(std::string_view text) {
  Record record;
  try {
    record.PopulateData(text);
  } catch (const std::runtime_error&) {
    return;
  }
  std::string written = record.SerializeData();
  Record again;
  palvex::ReadProblems problems = again.PopulateData(written);
  if (!problems.empty()) palvex::fuzz::Broken("a record's own text reads with problems: " + problems.front());
  if (again.SerializeData() != written) palvex::fuzz::Broken("a record's own text reads back differently");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  std::string_view text = palvex::fuzz::Text(data + 1, size - 1);
  switch (data[0] % 7) {
    case 0: ReadWriteRead<palvex::UserInventory>(text); break;
    case 1: ReadWriteRead<palvex::UserData>(text); break;
    case 2: ReadWriteRead<palvex::UserStats>(text); break;
    case 3: ReadWriteRead<palvex::AchievementsData>(text); break;
    case 4: ReadWriteRead<palvex::DailyQuestData>(text); break;
    case 5: ReadWriteRead<palvex::RateUsData>(text); break;
    default: ReadWriteRead<palvex::AnalyticsData>(text); break;
  }
  return 0;
}
