// Ad placements and versions from the remote configuration: any text as a placement list
// ({"value": ["..."]}) and as an application version. Never crashes or hangs; a text the parser
// takes as a list has no problem, and one it refuses gives an empty list.
#include <stdexcept>

#include "fuzz_support.h"
#include "services/remote_config/ad_placements.h"
#include "services/remote_config/app_version.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view text = palvex::fuzz::Text(data, size);
  palvex::AdPlacements placements = palvex::AdPlacements::Parse(text, "interPlacements");
  std::string problem = palvex::AdPlacements::Problem(text);
  if (!problem.empty() && !placements.value.empty()) palvex::fuzz::Broken("a refused list has placements: " + problem);
  for (const std::string& placement : placements.value) {
    if (!placements.HasPlacement(placement)) palvex::fuzz::Broken("a listed placement is not found");
  }
  try {
    palvex::AppVersion version = palvex::AppVersion::Parse(text);
    if (version.components.size() < 2 || version.components.size() > 4) palvex::fuzz::Broken("a version of the wrong length");
  } catch (const std::invalid_argument&) {
  }
  return 0;
}
