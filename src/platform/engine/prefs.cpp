/*
 * Preferences are read from disk once, in the constructor, and from then on the getters and
 * setters work on the in-memory map alone. Changes reach the disk only through Save, so a caller
 * that skips it loses them. A value keeps the type it was stored or parsed with, and a getter
 * answers only for its own type.
 */
#include "platform/engine/prefs.h"

#include <fstream>
#include <nlohmann/json.hpp>

#include "platform/engine/file_system.h"
#include "platform/engine/log.h"

namespace pv {

Prefs::Prefs(std::filesystem::path file) : file_(std::move(file)) {
  std::error_code ec;
  // With the error_code overload a failed check does not throw; it reads as a missing file and
  // leaves the map empty.
  if (!std::filesystem::exists(file_, ec)) return;
  try {
    std::ifstream in(file_);
    if (!in) throw std::runtime_error("cannot open the file");
    nlohmann::json json = nlohmann::json::parse(in);
    if (!json.is_object()) throw std::runtime_error("expected a JSON object");
    // Booleans, nulls, arrays and objects match no branch and are not kept. The integer test comes
    // first because is_number() is true for integers too: 3 loads as int, 3.0 as float.
    for (auto& [key, value] : json.items()) {
      if (value.is_number_integer()) {
        values_[key] = value.get<int>();
      } else if (value.is_number()) {
        values_[key] = value.get<float>();
      } else if (value.is_string()) {
        values_[key] = value.get<std::string>();
      }
    }
  } catch (const std::exception& e) {
    // Drops entries stored before the failure, so the result is never half a file.
    values_.clear();
    log::Error("Prefs: cannot read " + file_.string() + " (" + e.what() + "); starting with default preferences");
  }
}

// No conversion between types: after SetFloat("x", 2), GetInt("x", 7) returns 7.
int Prefs::GetInt(const std::string& key, int fallback) const {
  auto it = values_.find(key);
  if (it == values_.end()) return fallback;
  if (auto* v = std::get_if<int>(&it->second)) return *v;
  return fallback;
}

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

void Prefs::SetInt(const std::string& key, int value) { values_[key] = value; }
void Prefs::SetFloat(const std::string& key, float value) { values_[key] = value; }
void Prefs::SetString(const std::string& key, std::string value) { values_[key] = std::move(value); }
void Prefs::DeleteKey(const std::string& key) { values_.erase(key); }

bool Prefs::Save() {
  nlohmann::json json = nlohmann::json::object();
  for (auto& [key, value] : values_) std::visit([&, &k = key](auto& v) { json[k] = v; }, value);
  try {
    std::filesystem::create_directories(file_.parent_path());
    // The replace handler swaps invalid UTF-8 in a string for the replacement character, where the
    // default handler would throw and fail the save.
    WriteFileAtomically(FileSystem::Native(), file_,
                        json.dump(2, ' ', false, nlohmann::json::error_handler_t::replace));
    return true;
  } catch (const std::exception& e) {
    log::Error(std::string("Prefs: ") + e.what());
    return false;
  }
}

}  // namespace pv
