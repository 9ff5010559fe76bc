/*
 * Turns the remote placements text into a list of names, or into a reason why it is not one.
 * Parse() and Problem() both rely on Read(), so they agree on which texts are valid: Parse() logs
 * the reason, Problem() returns it.
 */
#include "services/remote_config/ad_placements.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "platform/engine/log.h"

namespace palvex {

bool AdPlacements::HasPlacement(std::string_view placement) const {
  return std::ranges::find(value, placement) != value.end();
}

namespace {

// The list, or why the text is none.
std::optional<AdPlacements> Read(std::string_view json, std::string& problem) {
  // With exceptions switched off, malformed text yields a discarded value. Empty text takes the
  // same path and differs only in its message.
  nlohmann::json parsed = nlohmann::json::parse(json, nullptr, false);
  if (parsed.is_discarded()) {
    problem = json.empty() ? "is empty" : "is not JSON";
    return std::nullopt;
  }
  if (!parsed.is_object() || !parsed.contains("value") || !parsed["value"].is_array()) {
    problem = "is not an object with an array \"value\"";
    return std::nullopt;
  }
  AdPlacements placements;
  for (const nlohmann::json& name : parsed["value"]) {
    if (!name.is_string()) {
      problem = "lists something other than names";
      // One wrong entry rejects the whole list: {"value":["revive",3]} gives no placements at all,
      // while {"value":[]} is valid and simply empty.
      return std::nullopt;
    }
    placements.value.push_back(name.get<std::string>());
  }
  return placements;
}

}  // namespace

AdPlacements AdPlacements::Parse(std::string_view json, std::string_view field) {
  std::string problem;
  if (std::optional<AdPlacements> placements = Read(json, problem)) return std::move(*placements);
  pv::log::Error("AdPlacements::Parse(): the placements text of '" + std::string(field) + "' " + problem + "; no placements");
  return {};
}

std::string AdPlacements::Problem(std::string_view json) {
  std::string problem;
  Read(json, problem);
  return problem;
}

}  // namespace palvex
