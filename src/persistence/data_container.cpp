#include "persistence/data_container.h"

#include <algorithm>

#include "platform/engine/engine.h"
#include "platform/engine/log.h"

namespace palvex {

std::filesystem::path DataContainer::SaveLocation() { return pv::Engine::Current().device().dataDirectory() / "Saves"; }

DataContainer::DataContainer() : DataContainer(SaveLocation()) {}

DataContainer::DataContainer(std::filesystem::path directory, pv::FileSystem& files)
    : directory_(std::move(directory)), files_(files) {}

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

void DataContainer::Save() {
  // A first launch's folder, when the missing files have not been written yet.
  if (std::any_of(records_.begin(), records_.end(), [](const Registered& r) { return r.missingFileText.has_value(); })) {
    try {
      files_.CreateDirectories(directory_);
    } catch (const std::exception& e) {
      throw SaveError("cannot save into " + directory_.string() + ": " + e.what());
    }
  }
  for (Registered& entry : records_) {
    std::filesystem::path file = GetContainerPath(*entry.record);
    std::string text = entry.record->SerializeData();
    // A file that holds the record already is left alone: reading it costs far less than a flush.
    if (Holds(file, text)) continue;
    folderUnflushed_ = true;
    pv::ReplaceFile(files_, file, text);
    entry.missingFileText.reset();
  }
  // Once for the pass: until then a power cut may undo some renames, and every file still holds
  // a whole record, its old one or its new one. Also when this pass wrote nothing but an earlier
  // one (or a first launch's defaults) left renames unflushed.
  if (!folderUnflushed_) return;
  pv::FlushFolder(files_, directory_);
  folderUnflushed_ = false;
}

bool DataContainer::Holds(const std::filesystem::path& file, const std::string& text) const {
  try {
    return files_.Exists(file) && files_.Read(file) == text;
  } catch (const std::exception&) {
    return false;  // unreadable: written anew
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
  SaveableBase& record = *entry->record;
  std::filesystem::path file = GetContainerPath(record);
  record.InitDefaultData();
  entry->missingFileText.reset();
  if (files_.Exists(file)) {
    ReadFile(record, file);
  } else {
    entry->missingFileText = record.SerializeData();
  }
}

// A first launch, or a file kept aside earlier. Each file is whole on disk before its name appears,
// but the folder is left for the next save to flush: should a power cut undo the new names, the
// next launch writes the same defaults again, so nothing can be lost.
void DataContainer::WriteMissingFiles() {
  for (Registered& entry : records_) {
    if (!entry.missingFileText) continue;
    std::string text = std::move(*entry.missingFileText);
    entry.missingFileText.reset();
    std::filesystem::path file = GetContainerPath(*entry.record);
    try {
      files_.CreateDirectories(directory_);
      folderUnflushed_ = true;
      pv::ReplaceFile(files_, file, text);
    } catch (const std::exception& e) {
      pv::log::Error(pv::Format("DataContainer: cannot write the defaults of {0} ({1})", file.string(), e.what()));
    }
  }
}

void DataContainer::ReadFile(SaveableBase& record, const std::filesystem::path& file) {
  ReadProblems problems;
  try {
    problems = record.PopulateData(files_.Read(file));
  } catch (const std::exception& e) {
    // Unreadable or not JSON: nothing was populated, so the defaults stand. The file is moved
    // aside for recovery, which also lets the next Save() write a good one in its place.
    std::filesystem::path corrupt = file;
    corrupt += ".corrupt";
    std::string kept = "is kept as " + corrupt.string();
    try {
      files_.Rename(file, corrupt);
    } catch (const std::exception& renameError) {
      kept = std::string("could not be kept aside: ") + renameError.what();
    }
    pv::log::Error(
        pv::Format("DataContainer: cannot load {0} ({1}); starting from defaults, the file {2}", file.string(), e.what(), kept));
    return;
  }
  if (problems.empty()) return;
  std::string list;
  for (const std::string& problem : problems) list += (list.empty() ? "" : "; ") + problem;
  pv::log::Warning(pv::Format("DataContainer: {0}: kept defaults for {1}", file.string(), list));
}

}  // namespace palvex
