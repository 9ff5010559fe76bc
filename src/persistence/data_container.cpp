#include "persistence/data_container.h"

#include <algorithm>

#include "platform/engine/engine.h"
#include "platform/engine/log.h"

namespace palvex {

std::filesystem::path DataContainer::SaveLocation() { return pv::Engine::Current().device().dataDirectory() / "Saves"; }

DataContainer::DataContainer()
    : DataContainer(SaveLocation(), pv::FileSystem::Native(), &pv::Engine::Current().durableWriter()) {}

DataContainer::DataContainer(std::filesystem::path directory, pv::FileSystem& files, pv::DurableWriter* writer)
    : directory_(std::move(directory)),
      files_(files),
      ownWriter_(writer ? nullptr : std::make_unique<pv::InlineDurableWriter>()),
      writer_(writer ? *writer : *ownWriter_),
      writerKey_("saves " + directory_.string()),
      folder_(new Folder{files_, directory_, {}, {}}) {  // an aggregate (clang 14 builds none in make_shared)
  RecoverCommit(files_, directory_);
}

SaveableBase* DataContainer::Find(std::type_index type) const {
  for (const Registered& entry : records_) {
    if (entry.type == type) return entry.record.get();
  }
  return nullptr;
}

std::filesystem::path DataContainer::GetContainerPath(const SaveableBase& record) const {
  return directory_ / (GetContainerName(record) + std::string(FileExtension));
}

std::string DataContainer::GetContainerName(const SaveableBase& record) {
  std::string_view name = record.typeName();
  auto separator = name.rfind("::");
  return std::string(separator == std::string_view::npos ? name : name.substr(separator + 2));
}

void DataContainer::Submit(bool missingHoldDefaults) {
  std::vector<RecordFile> records;
  std::vector<std::string> untouchable;
  bool changed = false;
  for (Registered& entry : records_) {
    std::filesystem::path file = GetContainerPath(*entry.record);
    if (entry.untouchable) {
      untouchable.push_back("cannot save " + file.string() + ": " + *entry.untouchable);
      continue;
    }
    std::string text = entry.record->SerializeData();
    bool defaults = missingHoldDefaults && !entry.submitted;
    if (text != entry.submitted) {
      changed = true;
      entry.submitted = text;
    }
    records.push_back({file.filename().string(), std::move(text), defaults});
  }
  // A whole snapshot, so that it may replace one still waiting.
  if (!changed && untouchable.empty()) return;
  writer_.Submit(writerKey_, [folder = folder_, records = std::move(records), untouchable = std::move(untouchable)] {
    folder->Commit(records, untouchable);
  });
}

void DataContainer::Save() {
  SaveInBackground();
  writer_.Wait(writerKey_);
}

void DataContainer::Folder::Commit(const std::vector<RecordFile>& records, const std::vector<std::string>& untouchable) {
  std::vector<RecordFile> changed;
  bool firstWrite = false;
  {
    std::lock_guard lock(mutex);
    for (const RecordFile& record : records) {
      auto it = onDisk.find(record.name);
      firstWrite = firstWrite || it == onDisk.end();
      if (it == onDisk.end() || it->second != record.text) changed.push_back(record);
    }
  }
  if (firstWrite && !changed.empty()) {
    // A first launch's folder, made by every save until one works.
    try {
      files.CreateDirectories(directory);
    } catch (const std::exception& e) {
      throw SaveError("cannot save into " + directory.string() + ": " + e.what());
    }
  }
  CommitRecords(files, directory, changed);
  {
    std::lock_guard lock(mutex);
    for (const RecordFile& record : changed) onDisk[record.name] = record.text;
  }
  if (!untouchable.empty()) {
    std::string message;
    for (const std::string& reason : untouchable) message += (message.empty() ? "" : "; ") + reason;
    throw SaveError(message);
  }
}

void DataContainer::LoadAll() {
  std::vector<std::type_index> types;
  for (const Registered& entry : records_) types.push_back(entry.type);
  for (std::type_index type : types) Load(type);
}

void DataContainer::Load(std::type_index type) {
  auto entry = std::find_if(records_.begin(), records_.end(), [&](const Registered& r) { return r.type == type; });
  if (entry == records_.end()) throw std::logic_error("DataContainer::Load(): the type is not registered");
  // A record registered now is in no queued save; one loaded again must not race its own save.
  if (entry->submitted) WaitQuietly();
  SaveableBase& record = *entry->record;
  std::filesystem::path file = GetContainerPath(record);
  record.InitDefaultData();
  entry->submitted.reset();
  entry->untouchable.reset();
  Forget(file);
  // A folder that cannot be looked into says the file exists: its read fails, and a file that
  // cannot be kept aside is never written over, so an unreadable folder is no first launch.
  if (files_.Exists(file)) ReadFile(*entry, file);
}

void DataContainer::WaitQuietly() {
  try {
    writer_.Wait(writerKey_);  // what is loaded again is what was saved
  } catch (const std::exception&) {
    // The failed save is in the log already and stays queued.
  }
}

void DataContainer::Forget(const std::filesystem::path& file) {
  std::lock_guard lock(folder_->mutex);
  folder_->onDisk.erase(file.filename().string());
}

void DataContainer::ReadFile(Registered& entry, const std::filesystem::path& file) {
  std::string text;
  ReadProblems problems;
  try {
    text = files_.Read(file);
    problems = entry.record->PopulateData(text);
  } catch (const std::exception& e) {
    // Unreadable or not JSON: nothing was populated, so the defaults stand. The file is moved
    // aside for recovery, which also lets the next save write a good one in its place.
    KeepAside(entry, file, nullptr, e.what(), false);
    return;
  }
  {
    std::lock_guard lock(folder_->mutex);
    folder_->onDisk[file.filename().string()] = text;
  }
  entry.submitted = text;
  if (problems.empty()) return;
  // A hostile file may hold a great many; the first ones say what happened.
  constexpr std::size_t kListed = 10;
  std::string list;
  for (std::size_t i = 0; i < std::min(problems.size(), kListed); ++i) list += (list.empty() ? "" : "; ") + problems[i];
  if (problems.size() > kListed) list += pv::Format("; and {0} more", problems.size() - kListed);
  // The file is the only copy of what could not be read: kept before a save replaces it.
  KeepAside(entry, file, &text, "kept defaults for " + list, true);
}

void DataContainer::KeepAside(Registered& entry, const std::filesystem::path& file, const std::string* copyOf,
                              const std::string& reason, bool warning) {
  std::filesystem::path corrupt = file;
  corrupt += ".corrupt";
  std::string kept;
  try {
    if (copyOf) {
      pv::WriteFileAtomically(files_, corrupt, *copyOf);
    } else {
      files_.Rename(file, corrupt);
      Forget(file);
    }
    kept = "the file is kept as " + corrupt.string();
  } catch (const std::exception& error) {
    entry.untouchable = std::string("its damaged file could not be kept aside (") + error.what() + ")";
    kept = "the file could not be kept aside (" + std::string(error.what()) + "), so no save writes over it";
  }
  if (warning) {
    pv::log::Warning(pv::Format("DataContainer: {0}: {1}; {2}", file.string(), reason, kept));
  } else {
    pv::log::Error(pv::Format("DataContainer: cannot load {0} ({1}); starting from defaults, {2}", file.string(), reason, kept));
  }
}

}  // namespace palvex
