// AdPlacements: the placements where one kind of ad may show, read from the remote JSON text
// {"value":["revive","victory_x3"]}. Names match exactly (case-sensitive).
// Depends on nothing but the log (for texts that are not such a list).
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace palvex {

class AdPlacements {
 public:
  std::vector<std::string> value;

  bool HasPlacement(std::string_view placement) const;

  // The list in `json`; an empty list and one error line naming `field` when the text is empty,
  // not JSON or not of that form.
  static AdPlacements Parse(std::string_view json, std::string_view field);
  // What is wrong with the text ("is not JSON", ...), or "" when it is a list.
  static std::string Problem(std::string_view json);
};

}  // namespace palvex
