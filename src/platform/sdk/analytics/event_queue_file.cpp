/*
 * Keeps an event queue on disk as a history of text lines that is replayed on load.
 * ParseEventQueue() adds an event for each event line and takes events off the head at each
 * removal line, so the order of the lines matters. Load() turns a missing or unreadable file into
 * an empty queue, Append() extends the history, and Rewrite() replaces it with just the events
 * still queued.
 */
#include "platform/sdk/analytics/event_queue_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <system_error>

#include <nlohmann/json.hpp>

#include "platform/engine/file_system.h"
#include "platform/engine/json_parse.h"
#include "platform/engine/log.h"

namespace pv::sdk {

namespace {

// An event line nests three deep (the line, its params, a value); a little room, no more.
constexpr std::size_t kQueueLineDepth = 8;

std::string Reason(const char* what) { return std::string(what) + " (" + std::strerror(errno) + ")"; }

}  // namespace

bool ParseEventQueue(std::string_view text, std::deque<QueuedEvent>& events) {
  events.clear();
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string_view::npos) break;  // a torn last line
    std::string_view line = text.substr(start, end - start);
    start = end + 1;
    JsonError error;
    std::optional<nlohmann::json> read = ParseJson(line, kQueueLineDepth, error);
    // Events read before the bad line are still in `events` here, so a caller has to discard them
    // on false, as Load() does.
    if (!read || !read->is_object()) return false;
    const nlohmann::json& json = *read;
    auto event = json.find("event");
    auto insertId = json.find("insert_id");
    if (event != json.end() && event->is_string() && insertId != json.end() && insertId->is_string()) {
      // Keeps the line's own bytes, so an event read after a restart goes out with the same
      // insert_id.
      events.push_back({event->get<std::string>(), std::string(line)});
      continue;
    }
    // A removal counts from the head as it stands at this line: three events and then
    // {"removed":2} leave the third. A count above the current size is refused here, or the erase
    // below would run past the end.
    auto removed = json.find("removed");
    if (json.size() != 1 || removed == json.end() || !removed->is_number_unsigned() ||
        removed->get<std::uint64_t>() > events.size()) {
      return false;
    }
    events.erase(events.begin(), events.begin() + std::ptrdiff_t(removed->get<std::uint64_t>()));
  }
  return true;
}

std::deque<QueuedEvent> EventQueueFile::Load() const {
  FileSystem& files = FileSystem::Native();
  if (!files.Exists(file_)) return {};
  std::deque<QueuedEvent> events;
  bool read = false;
  try {
    read = ParseEventQueue(files.Read(file_), events);
  } catch (const std::system_error&) {
  }
  if (read) return events;
  // A read that throws and a line that does not parse both end here. With the file moved away, the
  // next append creates a new one.
  std::filesystem::path aside = file_;
  aside += ".corrupt";
  std::error_code ignored;
  std::filesystem::rename(file_, aside, ignored);
  log::Error("ProductAnalyticsClient: the event queue file cannot be read; it is kept as '" +
             aside.filename().string() + "' and a fresh queue starts");
  return {};
}

bool EventQueueFile::Append(std::string_view lines, std::string& error) const {
  int fd = ::open(file_.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC | O_NOFOLLOW, 0644);
  if (fd < 0 && errno == ENOENT) {
    std::error_code ignored;
    std::filesystem::create_directories(file_.parent_path(), ignored);
    fd = ::open(file_.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC | O_NOFOLLOW, 0644);
  }
  if (fd < 0) {
    error = Reason("cannot open the event queue file");
    return false;
  }
  // The size before the first byte is the point to cut back to if a write fails.
  struct stat before {};
  bool ok = ::fstat(fd, &before) == 0 && S_ISREG(before.st_mode);
  if (!ok) error = "the event queue file is not a regular file";
  while (ok && !lines.empty()) {
    // write() may take only a part: of 100 bytes it may accept 60, and the loop goes on with the
    // other 40. A count of 0 is a failure too, or the loop could spin forever.
    ssize_t count = ::write(fd, lines.data(), lines.size());
    if (count < 0 && errno == EINTR) continue;
    if (count <= 0) {
      error = Reason("cannot write the event queue file");
      // Whatever part of the lines went in goes out again: a half line would spoil the next one.
      if (::ftruncate(fd, before.st_size) != 0) error += "; a part of a line may be left";
      ok = false;
      break;
    }
    lines.remove_prefix(std::size_t(count));
  }
  if (::close(fd) != 0 && ok) {
    error = Reason("cannot close the event queue file");
    ok = false;
  }
  return ok;
}

bool EventQueueFile::Rewrite(const std::deque<QueuedEvent>& events, std::string& error) const {
  if (events.empty()) {
    // Emptying needs no temporary file: a cut to nothing is one step.
    if (::truncate(file_.c_str(), 0) == 0 || errno == ENOENT) return true;
    error = Reason("cannot empty the event queue file");
    return false;
  }
  std::string text;
  for (const QueuedEvent& event : events) {
    text += event.text;
    text += '\n';
  }
  try {
    FileSystem::Native().CreateDirectories(file_.parent_path());
    ReplaceFile(FileSystem::Native(), file_, text);
    return true;
  } catch (const std::exception& e) {
    error = std::string("cannot rewrite the event queue file: ") + e.what();
    return false;
  }
}

}  // namespace pv::sdk
