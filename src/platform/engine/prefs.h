// Key-value preferences, persisted as one JSON object ("prefs.json") in the data directory.
// Loading is guarded like every read of outside JSON: a file that cannot be read or parsed (too
// deep, malformed, a FIFO or a link in its place) is reported in one log line and the preferences
// start empty; a member that cannot be held (an integer beyond int, a float beyond the float range
// or below its normal range, a value of another kind) is left out with a warning naming the file
// and the member, so the caller's fallback applies.
// Saving goes to the durable writer (off the frame): temporary file, flush, rename, folder flush.
// Does not: save by itself, or merge with changes another process made to the file.
#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <variant>

#include "platform/engine/durable_writer.h"

namespace pv {

class Prefs {
 public:
  static constexpr const char* kFileName = "prefs.json";

  // Loads the file at once (a missing file is simply empty preferences). Saves through `writer`
  // (it must outlive the preferences); none: each save is written at once on the caller's thread.
  explicit Prefs(std::filesystem::path file, DurableWriter* writer = nullptr);

  bool HasKey(const std::string& key) const { return values_.count(key) != 0; }
  int GetInt(const std::string& key, int fallback = 0) const;
  float GetFloat(const std::string& key, float fallback = 0) const;
  std::string GetString(const std::string& key, const std::string& fallback = {}) const;
  void SetInt(const std::string& key, int value);
  void SetFloat(const std::string& key, float value);
  void SetString(const std::string& key, std::string value);
  void DeleteKey(const std::string& key);
  // Queues the durable write of every preference. Returns false when the preferences' last write
  // has failed (it is logged and retried); with a writer of its own, that is this write.
  bool Save();
  const std::filesystem::path& file() const { return file_; }

 private:
  using Value = std::variant<int, float, std::string>;
  void Load();

  std::filesystem::path file_;
  std::unique_ptr<DurableWriter> ownWriter_;
  DurableWriter& writer_;
  std::map<std::string, Value> values_;
};

}  // namespace pv
