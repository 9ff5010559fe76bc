// EventQueueFile: the durable record of the product-analytics queue. One line per queued event (its
// JSON text, as it is sent) and a {"removed": n} line each time n events leave the head (sent or
// dropped); rewritten whole when the queue empties or has grown long. Appends go straight to the
// file (open, write, close; no buffer of our own), so a process killed after an append keeps it.
// An append that cannot be written whole (a full disk) is cut back off the file and reported, so
// the file never holds half a line that a later append would continue.
// ParseEventQueue() reads the text back; it is pure, for the loader and for fuzzing.
// Does not: flush to the disk (a killed process keeps what it wrote; a power cut may not), lock
// against other processes (the data folder's lock does that).
// Depends on POSIX file calls and nlohmann-json.
#pragma once

#include <cstddef>
#include <deque>
#include <filesystem>
#include <string>
#include <string_view>

namespace pv::sdk {

struct QueuedEvent {
  std::string name;  // the event's name, to answer which events reached the collector
  std::string text;  // the JSON object as it is sent: {"event", "insert_id", "time", "params"}
};

// Reads the events still queued in a queue file's text into `events`, oldest first. False when a
// complete line is neither an event (an object with text "event" and "insert_id") nor a
// {"removed": n} that fits. A torn last line (no line break: the write that made it never
// finished) is left out quietly.
bool ParseEventQueue(std::string_view text, std::deque<QueuedEvent>& events);

class EventQueueFile {
 public:
  explicit EventQueueFile(std::filesystem::path file) : file_(std::move(file)) {}

  const std::filesystem::path& file() const { return file_; }

  // The events the file holds. A file that cannot be read is kept aside as "<file>.corrupt" with
  // one error line, and the queue starts empty.
  std::deque<QueuedEvent> Load() const;
  // Appends the bytes (whole lines). On failure returns false with the reason in `error`, and the
  // file is as it was before the call.
  bool Append(std::string_view lines, std::string& error) const;
  // Replaces the file with exactly `events` (temporary file and rename); false with the reason.
  bool Rewrite(const std::deque<QueuedEvent>& events, std::string& error) const;

 private:
  std::filesystem::path file_;
};

}  // namespace pv::sdk
