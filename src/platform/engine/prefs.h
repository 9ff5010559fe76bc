// Key-value preferences, persisted as one JSON object ("prefs.json") in the data directory.
// An unreadable file is reported in one log line and the preferences start empty.
#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <variant>

namespace pv {

class Prefs {
 public:
  // Loads the file at once (a missing file is simply empty preferences).
  explicit Prefs(std::filesystem::path file);

  bool HasKey(const std::string& key) const { return values_.count(key) != 0; }
  int GetInt(const std::string& key, int fallback = 0) const;
  float GetFloat(const std::string& key, float fallback = 0) const;
  std::string GetString(const std::string& key, const std::string& fallback = {}) const;
  void SetInt(const std::string& key, int value);
  void SetFloat(const std::string& key, float value);
  void SetString(const std::string& key, std::string value);
  void DeleteKey(const std::string& key);
  // Writes the file durably (temporary file, flush, rename, folder flush). Returns false and logs on failure.
  bool Save();
  const std::filesystem::path& file() const { return file_; }

 private:
  using Value = std::variant<int, float, std::string>;
  std::filesystem::path file_;
  std::map<std::string, Value> values_;
};

}  // namespace pv
