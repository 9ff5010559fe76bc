/*
 * Keeps typed preferences in a map that is filled from one JSON file at construction and read and
 * changed in memory from then on. Setters do not touch the file; Save turns the whole map into
 * text and hands it to the writer. The types in the file decide which getter finds a value after
 * the next load, so loading and saving must keep int, float and string apart.
 */
#include "platform/engine/prefs.h"

#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>

#include "platform/engine/file_system.h"
#include "platform/engine/json_parse.h"
#include "platform/engine/log.h"

namespace pv {

namespace {

// The file is one flat object; a little room for what a later version may add.
constexpr std::size_t kPrefsJsonDepth = 8;

// The value as a preference, or nothing when no preference can hold it.
std::optional<std::variant<int, float, std::string>> ReadValue(const nlohmann::json& value) {
  if (value.is_string()) return value.get<std::string>();
  if (value.is_number_integer()) {
    // Signed and unsigned alike, held to the range of int (no silent wrap-around).
    if (value.is_number_unsigned()) {
      auto number = value.get<std::uint64_t>();
      // 2147483647 still fits; 2147483648 gives nothing instead of a negative int.
      if (number > std::uint64_t(std::numeric_limits<int>::max())) return std::nullopt;
      return int(number);
    }
    auto number = value.get<std::int64_t>();
    if (number < std::numeric_limits<int>::min() || number > std::numeric_limits<int>::max()) return std::nullopt;
    return int(number);
  }
  if (value.is_number_float()) {
    double number = value.get<double>();
    // Zero passes although it lies below the smallest normal float; 1e39 and 1e-40 are both
    // refused.
    double magnitude = std::fabs(number);
    // Beyond the float range it would read as infinity (and be written back as null); below its
    // normal range it would lose its digits.
    if (!std::isfinite(number) || magnitude > std::numeric_limits<float>::max() ||
        (magnitude != 0 && magnitude < std::numeric_limits<float>::min())) {
      return std::nullopt;
    }
    return float(number);
  }
  // Null, booleans, arrays and nested objects end here.
  return std::nullopt;
}

}  // namespace

// writer_ may bind to *ownWriter_, so ownWriter_ has to be declared before it in the class:
// members initialise in declaration order.
Prefs::Prefs(std::filesystem::path file, DurableWriter* writer)
    : file_(std::move(file)),
      ownWriter_(writer ? nullptr : std::make_unique<InlineDurableWriter>()),
      writer_(writer ? *writer : *ownWriter_) {
  Load();
}

void Prefs::Load() {
  FileSystem& files = FileSystem::Native();
  std::string text;
  try {
    // A file that does not exist yet leaves the map empty without a log line; only a failing check
    // or read is an error.
    if (!files.Exists(file_)) return;
    text = files.Read(file_);
  } catch (const std::exception& e) {
    log::Error("Prefs: cannot read " + file_.string() + " (" + e.what() + "); starting with default preferences");
    return;
  }
  JsonError error;
  std::optional<nlohmann::json> json = ParseJson(text, kPrefsJsonDepth, error);
  // A text such as "[1]" parses without filling error, so the reason is set here for the log
  // below.
  if (json && !json->is_object()) error = {"", "expected a JSON object"};
  if (!json || !json->is_object()) {
    log::Error("Prefs: cannot read " + Describe(file_.string(), error) + "; starting with default preferences");
    return;
  }
  for (auto& [key, value] : json->items()) {
    if (auto read = ReadValue(value)) {
      // A value that is skipped never enters values_, so the next Save writes the file without it.
      values_[key] = std::move(*read);
    } else {
      log::Warning("Prefs: " + Describe(file_.string(), {"/" + key, "cannot be held as a preference (" +
                                                                      value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace).substr(0, 40) +
                                                                      "); the default applies"}));
    }
  }
}

int Prefs::GetInt(const std::string& key, int fallback) const {
  auto it = values_.find(key);
  if (it == values_.end()) return fallback;
  if (auto* v = std::get_if<int>(&it->second)) return *v;
  return fallback;
}

// The stored type must match exactly. A file holding 1 loads as an int, so GetFloat returns the
// fallback for it, while 1.0 is found.
float Prefs::GetFloat(const std::string& key, float fallback) const {
  auto it = values_.find(key);
  if (it == values_.end()) return fallback;
  if (auto* v = std::get_if<float>(&it->second)) return *v;
  return fallback;
}

std::string Prefs::GetString(const std::string& key, const std::string& fallback) const {
  auto it = values_.find(key);
  if (it == values_.end()) return fallback;
  if (auto* v = std::get_if<std::string>(&it->second)) return *v;
  return fallback;
}

// Assigning replaces the stored type too: after SetInt on a key that held a float, GetFloat gives
// its fallback.
void Prefs::SetInt(const std::string& key, int value) { values_[key] = value; }
void Prefs::SetFloat(const std::string& key, float value) { values_[key] = value; }
void Prefs::SetString(const std::string& key, std::string value) { values_[key] = std::move(value); }
void Prefs::DeleteKey(const std::string& key) { values_.erase(key); }

bool Prefs::Save() {
  nlohmann::json json = nlohmann::json::object();
  // Each value keeps its own JSON type. A float widens to double exactly, so 0.1f is written as
  // 0.10000000149011612 and narrows back to the same float.
  for (auto& [key, value] : values_) std::visit([&, &k = key](auto& v) { json[k] = v; }, value);
  // Invalid UTF-8 in a string becomes the replacement character; the default handler would throw
  // here.
  std::string text = json.dump(2, ' ', false, nlohmann::json::error_handler_t::replace);
  std::string key = "preferences " + file_.string();
  // The job owns its path and text, so it needs nothing from this object when it runs, and later
  // setters do not change what it writes.
  writer_.Submit(key, [file = file_, text = std::move(text)] {
    try {
      std::filesystem::create_directories(file.parent_path());
    } catch (const std::exception& e) {
      throw FileWriteError("Prefs: cannot save " + file.string() + ": " + e.what());
    }
    WriteFileAtomically(FileSystem::Native(), file, text);
  });
  // Must use the key given to Submit. Nothing here waits for the job, so the result is what the
  // writer reports at this moment.
  return !writer_.Failure(key);
}

}  // namespace pv
