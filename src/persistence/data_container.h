// DataContainer: keeps one record object per record type and mirrors each in its own JSON file,
// "<ClassName>.sav" in the save folder ("Saves" in the device's data directory by default).
// Opening a container finishes or drops what an interrupted save left (save_commit.h).
// Registering a record loads it at once:
//   - a missing file leaves the record's defaults in memory; the first save creates it (making
//     the folder, again on every save until that works);
//   - a file that cannot be read or parsed (too deep, malformed, a number beyond double range, a
//     FIFO or a link in its place) leaves the defaults, is logged once and is moved aside as
//     "<ClassName>.sav.corrupt"; the next save writes a good file;
//   - a file that parses but has members the record cannot read (a wrong "$type", a value out of
//     range, an unknown member such as a mistyped name) loads what it can and is copied aside as
//     "<ClassName>.sav.corrupt" before any save replaces it, with a warning naming each member;
//   - a folder that cannot be looked into is no first launch: the record keeps its defaults, and
//     every save fails for it (naming it) rather than write over a file it could not read.
// Saving never waits for the disk unless asked to: SaveInBackground() serializes the records that
// changed and hands them to the durable writer, which writes them as one commit (all old or all
// new after a kill) off the frame; a newer save replaces one still waiting. Save() does the same
// and waits, for callers that must know the records are on disk. A save that fails is logged and
// retried, and stays failed (saveFailure(), the next Save()) until a later save succeeds.
// Does not: version, back up or encrypt files, unregister records, or lock the folder (the
// program holds the data folder's lock); main thread only.
// Depends on persistence/saveable_base.h, persistence/save_commit.h, platform/engine (file
// system, durable writer, log, device).
#pragma once

#include <concepts>
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "persistence/save_commit.h"
#include "persistence/saveable_base.h"
#include "platform/engine/durable_writer.h"
#include "platform/engine/file_system.h"
#include "platform/engine/format.h"

namespace palvex {

// A save that did not reach the disk; the message names the file and the reason.
using SaveError = pv::FileWriteError;

// A saved record type: derived from SaveableBase, with its full class name in kTypeName.
template <typename T>
concept SaveRecord = std::derived_from<T, SaveableBase> && requires {
  { T::kTypeName } -> std::convertible_to<std::string_view>;
};

class DataContainer {
 public:
  static constexpr std::string_view FileExtension = ".sav";
  // "Saves" in the data directory of the running engine.
  static std::filesystem::path SaveLocation();

  // Saves in SaveLocation(), through the running engine's durable writer.
  DataContainer();
  // Saves in `directory`, through `files` (tests pass a file system that fails on demand) and
  // `writer` (it must outlive the container's saves; none: each save is written at once).
  explicit DataContainer(std::filesystem::path directory, pv::FileSystem& files = pv::FileSystem::Native(),
                         pv::DurableWriter* writer = nullptr);
  DataContainer(const DataContainer&) = delete;
  DataContainer& operator=(const DataContainer&) = delete;

  // Adds the record under type T and loads it at once; returns the container for chaining.
  // Throws std::logic_error "<T> already exist in container." when T is registered already.
  template <SaveRecord T>
  DataContainer& RegisterSaveable(T saveable) {
    if (Find(typeid(T))) throw std::logic_error(pv::Format("{0} already exist in container.", T::kTypeName));
    records_.push_back({typeid(T), std::make_unique<T>(std::move(saveable)), std::nullopt, std::nullopt});
    Load(typeid(T));
    return *this;
  }

  // The registered record of type T, the same object on every call; callers change it in place.
  // Throws std::logic_error "not found <T> in container" when T is not registered.
  template <SaveRecord T>
  T& GetData() const {
    SaveableBase* record = Find(typeid(T));
    if (!record) throw std::logic_error(pv::Format("not found {0} in container", T::kTypeName));
    return static_cast<T&>(*record);
  }

  // Queues the save of every record that changed since the last save (one commit, off the frame)
  // and returns at once. A failure is logged and retried; saveFailure() and Save() report it.
  void SaveInBackground() { Submit(false); }
  // SaveInBackground(), then waits until the records are on disk. Throws SaveError (naming the
  // file and the reason) when that save, or an earlier one still failing, did not reach the disk;
  // nothing on disk is lost: the records there are the old save or the new one.
  void Save();
  // Writes the files that were missing when their records loaded (and any record changed since)
  // in the background; the game calls it once its first frame is up, before any play, so what a
  // record whose file was missing holds then is what a missing file stands for at every launch
  // (its defaults as the installers leave them): those files are written without a commit
  // manifest. Not fatal when it fails: logged, retried, and reported by the next Save().
  void WriteMissingFiles() { Submit(true); }
  // Why the last save failed, until a later one succeeds.
  std::optional<std::string> saveFailure() const { return writer_.Failure(writerKey_); }
  // Loads every registered record again from its file.
  void LoadAll();
  // Loads the record registered under `type` (see the banner). Throws std::logic_error when the
  // type is not registered.
  void Load(std::type_index type);

  const std::filesystem::path& directory() const { return directory_; }
  // The record's file: the save folder, then its class name and ".sav".
  std::filesystem::path GetContainerPath(const SaveableBase& record) const;
  // The record's class name without its namespace ("UserData").
  static std::string GetContainerName(const SaveableBase& record);

 private:
  struct Registered {
    std::type_index type;
    std::unique_ptr<SaveableBase> record;
    // The text last loaded from or handed over for the file; none: the file is not written yet.
    std::optional<std::string> submitted;
    // Why the file could not be read and must not be written over.
    std::optional<std::string> untouchable;
  };
  // What the writer's jobs share with the container: the folder and what its files hold.
  struct Folder {
    pv::FileSystem& files;
    std::filesystem::path directory;
    std::mutex mutex;
    std::map<std::string, std::string> onDisk;  // file name to text, for the files known written
    // Writes the records whose text differs from the disk as one commit; throws SaveError.
    void Commit(const std::vector<RecordFile>& records, const std::vector<std::string>& untouchable);
  };
  // Queues the save of every record that changed; `missingHoldDefaults`: the records whose files
  // were never written hold the defaults a missing file stands for.
  void Submit(bool missingHoldDefaults);
  SaveableBase* Find(std::type_index type) const;
  void ReadFile(Registered& entry, const std::filesystem::path& file);
  // Moves the file aside as ".corrupt" (or copies it, when the record loaded part of it).
  void KeepAside(Registered& entry, const std::filesystem::path& file, const std::string* copyOf,
                 const std::string& reason, bool warning);
  // The file is no longer known to hold a written text (it moved aside, or is read again).
  void Forget(const std::filesystem::path& file);
  // Waits for the queued saves; a failure is logged by the writer already.
  void WaitQuietly();

  std::filesystem::path directory_;
  pv::FileSystem& files_;
  std::unique_ptr<pv::DurableWriter> ownWriter_;
  pv::DurableWriter& writer_;
  std::string writerKey_;
  std::shared_ptr<Folder> folder_;
  std::vector<Registered> records_;
};

}  // namespace palvex
