/*
 * Turns a content file into a JSON tree and reports failure through its results: the caller gets
 * an empty optional and another entry in its problem list. Loading reads and then parses, and a
 * failed read stops before the parse.
 */
#include "platform/assets/json_file.h"

#include <system_error>

#include "platform/engine/file_system.h"
#include "platform/engine/json_parse.h"

namespace pv::assets {

std::optional<std::string> ReadFile(const std::filesystem::path& path, std::string& error) {
  try {
    return ReadRegularFile(path, FileSystem::kReadLimit, Links::Follow);
  } catch (const std::system_error& e) {
    error = std::string("cannot open the file (") + e.what() + ")";
    return std::nullopt;
  }
}

std::optional<Json> LoadJson(const std::filesystem::path& path, const std::string& name, Problems& problems) {
  std::string error;
  std::optional<std::string> text = ReadFile(path, error);
  if (!text) {
    // The empty JSON pointer means the whole file, as nothing has been parsed yet.
    problems.push_back({name, "", error});
    return std::nullopt;
  }
  return ParseJson(*text, name, problems);
}

std::optional<Json> ParseJson(std::string_view text, const std::string& name, Problems& problems) {
  JsonError error;
  std::optional<Json> json = pv::ParseJson<Json>(text, kContentJsonDepth, error);
  if (!json) problems.push_back({name, error.path, error.message});
  return json;
}

std::string_view DescribeType(const Json& json) {
  switch (json.type()) {
    case Json::value_t::null: return "null";
    case Json::value_t::object: return "an object";
    case Json::value_t::array: return "an array";
    case Json::value_t::string: return "a string";
    case Json::value_t::boolean: return "a bool";
    // The parser stores 5 as unsigned and -5 as signed, so both types share one wording.
    case Json::value_t::number_integer:
    case Json::value_t::number_unsigned: return "an integer";
    case Json::value_t::number_float: return "a number";
    default: return "a value";
  }
}

}  // namespace pv::assets
