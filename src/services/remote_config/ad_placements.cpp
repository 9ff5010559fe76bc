/*
 * Turns a remote JSON text into a list of ad placement names and answers lookups in it. Both
 * public entry points go through Read, which yields either a complete list or a reason: Parse logs
 * that reason and falls back to an empty list, while Problem hands it back without logging.
 */
#include "services/remote_config/ad_placements.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "platform/engine/json_parse.h"
#include "platform/engine/log.h"

namespace palvex {

bool AdPlacements::HasPlacement(std::string_view placement) const {
  // An empty list matches nothing, so a text that failed to parse disables every placement it was
  // meant to allow.
  return std::find(value.begin(), value.end(), placement) != value.end();
}

namespace {

// {"value": [names]} nests two deep; a little room, no more.
constexpr std::size_t kPlacementsDepth = 4;

// The list, or why the text is none.
std::optional<AdPlacements> Read(std::string_view json, std::string& problem) {
  pv::JsonError error;
  std::optional<nlohmann::json> read = pv::ParseJson(json, kPlacementsDepth, error);
  if (!read) {
    problem = json.empty() ? "is empty" : "is not JSON (" + error.message + ")";
    return std::nullopt;
  }
  const nlohmann::json& parsed = *read;
  // The order matters: contains() and at() are reached only once the value is known to be an
  // object holding the key.
  if (!parsed.is_object() || !parsed.contains("value") || !parsed.at("value").is_array()) {
    problem = "is not an object with an array \"value\"";
    return std::nullopt;
  }
  AdPlacements placements;
  for (const nlohmann::json& name : parsed.at("value")) {
    // One bad entry rejects the whole list: {"value":["revive",5]} gives no placements, not just
    // "revive".
    if (!name.is_string()) {
      problem = "lists something other than names";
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
  // The list itself is dropped. Read writes to problem only when it fails, so {"value":[]} leaves
  // it empty and counts as a valid list.
  Read(json, problem);
  return problem;
}

}  // namespace palvex
