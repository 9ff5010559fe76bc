// Preferences: any text as prefs.json. Reading never crashes or hangs, and every value read is
// written back so that the next start reads the same value (as int, float and text).
#include <bit>
#include <cmath>

#include "fuzz_support.h"
#include "platform/engine/json_parse.h"
#include "platform/engine/prefs.h"

namespace {

bool Same(float a, float b) { return std::bit_cast<std::uint32_t>(a) == std::bit_cast<std::uint32_t>(b); }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view text = palvex::fuzz::Text(data, size);
  std::filesystem::path file = palvex::fuzz::Scratch() / "prefs.json";
  palvex::fuzz::WriteFile(file, text);
  pv::Prefs prefs(file);
  // The keys the text names, when it is an object at all.
  pv::JsonError error;
  std::optional<nlohmann::json> json = pv::ParseJson(text, pv::kContentJsonDepth, error);
  if (!json || !json->is_object()) return 0;
  if (!prefs.Save()) palvex::fuzz::Broken("read preferences cannot be written");
  pv::Prefs again(file);
  for (const auto& [key, value] : json->items()) {
    if (prefs.HasKey(key) != again.HasKey(key)) palvex::fuzz::Broken("a key came and went: " + key);
    if (prefs.GetInt(key, -7) != again.GetInt(key, -7) || !Same(prefs.GetFloat(key, -7), again.GetFloat(key, -7)) ||
        prefs.GetString(key, "?") != again.GetString(key, "?")) {
      palvex::fuzz::Broken("a value reads differently after a save: " + key);
    }
  }
  return 0;
}
