// Reading JSON content files through SDL's file streams (so the same code reads from an Android
// package later), and small helpers for JSON pointers. Does not know what the files mean.
// Depends on SDL2 and nlohmann-json.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "platform/assets/content_error.h"
#include "platform/engine/json_parse.h"

namespace pv::assets {

// Objects keep the order of their keys as written, so messages and installers follow the file.
using Json = nlohmann::ordered_json;

// The whole file as bytes; nothing and a problem when it cannot be read or is no regular file (a
// folder or a FIFO at the path is reported, never waited on).
std::optional<std::string> ReadFile(const std::filesystem::path& path, std::string& error);

// Reads and parses a file. `name` is how problems name it (the path relative to the assets root).
// Parsing is the guarded one (platform/engine/json_parse.h): too deep, malformed or out-of-range
// text is one problem naming the file, the JSON path and what was wrong.
std::optional<Json> LoadJson(const std::filesystem::path& path, const std::string& name, Problems& problems);
std::optional<Json> ParseJson(std::string_view text, const std::string& name, Problems& problems);

// Appends one reference token to a JSON pointer, escaped (platform/engine/json_parse.h).
using pv::AppendPointer;

// "an object", "a number", ... for messages about what was found.
std::string_view DescribeType(const Json& json);

}  // namespace pv::assets
