#include "services/remote_config/ad_placements.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "platform/engine/log.h"

namespace palvex {

bool AdPlacements::HasPlacement(std::string_view placement) const {
  return std::ranges::find(value, placement) != value.end();
}

AdPlacements AdPlacements::Parse(std::string_view json, std::string_view field) {
  nlohmann::json parsed = nlohmann::json::parse(json, nullptr, false);
  AdPlacements placements;
  const char* problem = nullptr;
  if (parsed.is_discarded()) {
    problem = json.empty() ? "is empty" : "is not JSON";
  } else if (!parsed.is_object() || !parsed.contains("value") || !parsed["value"].is_array()) {
    problem = "is not an object with an array \"value\"";
  } else {
    for (const nlohmann::json& name : parsed["value"]) {
      if (!name.is_string()) {
        problem = "lists something other than names";
        placements.value.clear();
        break;
      }
      placements.value.push_back(name.get<std::string>());
    }
  }
  if (problem) pv::log::Error("AdPlacements::Parse(): the placements text of '" + std::string(field) + "' " + problem + "; no placements");
  return placements;
}

}  // namespace palvex
