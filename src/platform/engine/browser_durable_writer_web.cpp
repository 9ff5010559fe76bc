// The browser's DurableWriter. The page has no threads, so each job runs at once on the main thread
// (InlineDurableWriter), writing into the data directory, which lives in memory; a sync then
// copies the folder to IndexedDB (web/pre.js, Module.palvexSyncFiles). A job counts as written
// only once the sync that followed it ended: a sync that fails marks every key it carried as
// failed, as a failed write does, until a later sync of the key succeeds. Wait() cannot block the
// page for a sync, so it says what is known so far. A tab closed during a sync keeps the files of
// the last sync that ended.
#include <emscripten.h>

#include <map>
#include <set>

#include "platform/engine/durable_writer.h"
#include "platform/engine/file_system.h"
#include "platform/engine/log.h"

namespace pv {
namespace {

class BrowserDurableWriter;
BrowserDurableWriter* live = nullptr;  // the one the page's sync callbacks reach

EM_JS(void, StartFileSync, (int ticket), {
  Module.palvexSyncFiles(function(ok) { Module._palvex_files_synced(ticket, ok ? 1 : 0); });
});

class BrowserDurableWriter final : public DurableWriter {
 public:
  BrowserDurableWriter() { live = this; }
  ~BrowserDurableWriter() override {
    if (live == this) live = nullptr;
  }

  void Submit(const std::string& key, Job job) override {
    inline_.Submit(key, std::move(job));
    if (inline_.Failure(key)) return;  // retried at the next Submit or Wait, then synced
    int ticket = nextTicket_++;
    syncing_[ticket].insert(key);
    StartFileSync(ticket);
  }
  void Wait(const std::string& key) override {
    inline_.Wait(key);
    if (auto failure = syncFailures_.find(key); failure != syncFailures_.end()) throw FileWriteError(failure->second);
  }
  bool WaitAll() override { return inline_.WaitAll() && syncFailures_.empty(); }
  std::optional<std::string> Failure(const std::string& key) const override {
    if (auto failure = inline_.Failure(key)) return failure;
    auto failure = syncFailures_.find(key);
    return failure == syncFailures_.end() ? std::nullopt : std::optional<std::string>(failure->second);
  }

  void Synced(int ticket, bool ok) {
    auto found = syncing_.find(ticket);
    if (found == syncing_.end()) return;
    for (const std::string& key : found->second) {
      if (ok) {
        syncFailures_.erase(key);
      } else {
        std::string failure = "the saved files of '" + key + "' could not be copied to the browser's storage (IndexedDB)";
        log::Error("DurableWriter: " + failure);
        syncFailures_[key] = failure;
      }
    }
    syncing_.erase(found);
  }

 private:
  InlineDurableWriter inline_;
  int nextTicket_ = 1;
  std::map<int, std::set<std::string>> syncing_;
  std::map<std::string, std::string> syncFailures_;
};

}  // namespace

std::unique_ptr<DurableWriter> DurableWriter::Create() { return std::make_unique<BrowserDurableWriter>(); }

}  // namespace pv

extern "C" EMSCRIPTEN_KEEPALIVE void palvex_files_synced(int ticket, int ok) {
  if (pv::live) pv::live->Synced(ticket, ok != 0);
}
