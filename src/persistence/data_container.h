// DataContainer: keeps one record object per record type and mirrors each in its own JSON file,
// "<ClassName>.sav" in the save folder ("Saves" in the device's data directory by default).
// Registering a record loads it at once. A missing file leaves the record's defaults in memory;
// WriteMissingFiles() (the game calls it once its first frame is up, so that frame does not wait for
// the disk) or the next Save() creates the file with them. A
// file that cannot be read or parsed leaves the defaults in place, is logged once and is kept
// beside as "<ClassName>.sav.corrupt" (the next Save() writes a good file); members that cannot be
// read keep their defaults and are logged as a warning. Save() rewrites every file atomically, in
// registration order, and stops at the first failure with a SaveError; a file that already holds
// its record's text is left as it is.
// Does not: version, back up or encrypt files, unregister records, or lock (main thread only).
// Depends on persistence/saveable_base.h, platform/engine (file system, log, device).
#pragma once

#include <concepts>
#include <filesystem>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "persistence/saveable_base.h"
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

  // Saves in SaveLocation().
  DataContainer();
  // Saves in `directory`, through `files` (tests pass a file system that fails on demand).
  explicit DataContainer(std::filesystem::path directory, pv::FileSystem& files = pv::FileSystem::Native());
  DataContainer(const DataContainer&) = delete;
  DataContainer& operator=(const DataContainer&) = delete;

  // Adds the record under type T and loads it at once; returns the container for chaining.
  // Throws std::logic_error "<T> already exist in container." when T is registered already.
  template <SaveRecord T>
  DataContainer& RegisterSaveable(T saveable) {
    if (Find(typeid(T))) throw std::logic_error(pv::Format("{0} already exist in container.", T::kTypeName));
    records_.push_back({typeid(T), std::make_unique<T>(std::move(saveable)), std::nullopt});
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

  // Writes every record to its file, in registration order. Throws SaveError at the first file
  // that cannot be written; the later ones are not written in that pass. Nothing on disk is lost:
  // each file holds either its previous content or the new one.
  void Save();
  // Creates the files that were missing when their records loaded, with the records' defaults. Not
  // fatal when it fails: the error is logged and the next Save() reports it to its caller.
  void WriteMissingFiles();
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
    // The file was missing at the last load: the defaults it is to be created with, until
    // WriteMissingFiles() or a Save() creates it.
    std::optional<std::string> missingFileText;
  };
  SaveableBase* Find(std::type_index type) const;
  void ReadFile(SaveableBase& record, const std::filesystem::path& file);
  // Whether the file exists and holds exactly `text`.
  bool Holds(const std::filesystem::path& file, const std::string& text) const;

  std::filesystem::path directory_;
  pv::FileSystem& files_;
  std::vector<Registered> records_;
  bool folderUnflushed_ = false;  // a file was renamed in place since the folder was last flushed
};

}  // namespace palvex
