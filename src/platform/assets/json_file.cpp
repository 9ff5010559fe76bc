#include "platform/assets/json_file.h"

#include <SDL.h>

#include "platform/engine/json_parse.h"

namespace pv::assets {

std::optional<std::string> ReadFile(const std::filesystem::path& path, std::string& error) {
  SDL_RWops* file = SDL_RWFromFile(path.string().c_str(), "rb");
  if (!file) {
    error = std::string("cannot open the file (") + SDL_GetError() + ")";
    return std::nullopt;
  }
  std::string bytes;
  char buffer[16384];
  for (size_t n; (n = SDL_RWread(file, buffer, 1, sizeof buffer)) > 0;) bytes.append(buffer, n);
  SDL_RWclose(file);
  return bytes;
}

std::optional<Json> LoadJson(const std::filesystem::path& path, const std::string& name, Problems& problems) {
  std::string error;
  std::optional<std::string> text = ReadFile(path, error);
  if (!text) {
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
    case Json::value_t::number_integer:
    case Json::value_t::number_unsigned: return "an integer";
    case Json::value_t::number_float: return "a number";
    default: return "a value";
  }
}

}  // namespace pv::assets
