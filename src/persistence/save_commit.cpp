#include "persistence/save_commit.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <nlohmann/json.hpp>

#include "platform/engine/json_parse.h"
#include "platform/engine/log.h"

namespace palvex {

namespace {

constexpr std::size_t kManifestJsonDepth = 4;

// FNV-1a: tells a whole temporary file from any other text, not a guard against tampering.
std::string Hash(std::string_view text) {
  std::uint64_t hash = 14695981039346656037ull;
  for (unsigned char c : text) hash = (hash ^ c) * 1099511628211ull;
  char hex[17];
  std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(hash));
  return hex;
}

// A plain name of this folder: no folder part, no way out of it.
bool PlainName(const std::string& name) {
  return !name.empty() && name != "." && name != ".." && name.find('/') == std::string::npos &&
         name.find('\0') == std::string::npos;
}

void RemoveAll(pv::FileSystem& files, const std::vector<std::filesystem::path>& paths) {
  for (const auto& path : paths) files.Remove(path);
}

// Whether the save needs no manifest: one file, or only defaults for files that are not there.
// A folder that cannot be looked into says every file exists, so its save takes the manifest.
bool WritableOneByOne(pv::FileSystem& files, const std::filesystem::path& folder, const std::vector<RecordFile>& records) {
  if (records.size() == 1) return true;
  if (files.Exists(folder / kCommitFile)) return false;
  return std::all_of(records.begin(), records.end(),
                     [&](const RecordFile& record) { return record.defaults && !files.Exists(folder / record.name); });
}

}  // namespace

void CommitRecords(pv::FileSystem& files, const std::filesystem::path& folder, const std::vector<RecordFile>& records) {
  if (records.empty()) return;
  if (WritableOneByOne(files, folder, records)) {
    for (const RecordFile& record : records) pv::ReplaceFile(files, folder / record.name, record.text);
    pv::FlushFolder(files, folder);
    return;
  }
  std::vector<std::filesystem::path> temporaries;
  nlohmann::json manifest = {{"records", nlohmann::json::array()}};
  for (const RecordFile& record : records) {
    std::filesystem::path file = folder / record.name;
    std::filesystem::path temporary = pv::TemporaryFileFor(file);
    try {
      files.WriteAndFlush(temporary, record.text);
    } catch (const std::exception& e) {
      files.Remove(temporary);
      RemoveAll(files, temporaries);
      throw pv::FileWriteError("cannot save " + file.string() + ": " + e.what());
    }
    temporaries.push_back(temporary);
    manifest["records"].push_back({{"file", record.name},
                                   {"temporary", temporary.filename().string()},
                                   {"size", record.text.size()},
                                   {"hash", Hash(record.text)}});
  }
  std::filesystem::path manifestFile = folder / kCommitFile;
  try {
    pv::ReplaceFile(files, manifestFile, manifest.dump());
  } catch (const std::exception&) {
    RemoveAll(files, temporaries);
    throw;
  }
  try {
    pv::FlushFolder(files, folder);
  } catch (const std::exception&) {
    // Not committed: without the manifest, the next start keeps the old records.
    files.Remove(manifestFile);
    RemoveAll(files, temporaries);
    throw;
  }
  // Committed: from here a failure leaves the manifest for the next start or commit to finish.
  for (std::size_t i = 0; i < records.size(); ++i) {
    std::filesystem::path file = folder / records[i].name;
    try {
      files.Rename(temporaries[i], file);
    } catch (const std::exception& e) {
      throw pv::FileWriteError("cannot save " + file.string() + ": " + e.what());
    }
  }
  pv::FlushFolder(files, folder);
  files.Remove(manifestFile);
}

namespace {

struct ManifestEntry {
  std::string name, temporaryName, hash;
};

// The manifest's entries, or a description of why it is no manifest of ours.
std::vector<ManifestEntry> ReadManifest(const std::string& text) {
  pv::JsonError error;
  std::optional<nlohmann::json> manifest = pv::ParseJson(text, kManifestJsonDepth, error);
  if (!manifest) throw std::runtime_error(error.message);
  const nlohmann::json* records = manifest->is_object() && manifest->contains("records") ? &(*manifest)["records"] : nullptr;
  if (!records || !records->is_array()) throw std::runtime_error("not a commit manifest");
  std::vector<ManifestEntry> entries;
  for (const nlohmann::json& entry : *records) {
    auto text = [&](const char* key) -> std::string {
      if (!entry.is_object() || !entry.contains(key) || !entry[key].is_string()) {
        throw std::runtime_error(std::string("a record without its ") + key);
      }
      return entry[key];
    };
    ManifestEntry read{text("file"), text("temporary"), text("hash")};
    if (!PlainName(read.name) || pv::TemporaryFileTarget(read.temporaryName) != read.name) {
      throw std::runtime_error("a record outside the folder: " + read.name);
    }
    entries.push_back(std::move(read));
  }
  return entries;
}

}  // namespace

void RecoverCommit(pv::FileSystem& files, const std::filesystem::path& folder) {
  std::filesystem::path manifestFile = folder / kCommitFile;
  try {
    if (files.Exists(manifestFile)) {
      std::string text = files.Read(manifestFile);  // failing: kept for a later start
      std::vector<ManifestEntry> entries;
      try {
        entries = ReadManifest(text);
      } catch (const std::exception& e) {
        // Nothing in it can be trusted; without it, the records stand as they are.
        pv::log::Error("DataContainer: dropped the damaged commit manifest " + manifestFile.string() + " (" + e.what() + ")");
      }
      bool renamed = false;
      for (const ManifestEntry& entry : entries) {
        std::filesystem::path file = folder / entry.name, temporary = folder / entry.temporaryName;
        if (files.Exists(temporary) && Hash(files.Read(temporary)) == entry.hash) {
          files.Rename(temporary, file);
          renamed = true;
        } else if (!files.Exists(file) || Hash(files.Read(file)) != entry.hash) {
          pv::log::Error("DataContainer: the interrupted save of " + file.string() +
                         " cannot be finished: neither it nor its temporary file holds the saved text");
        }
      }
      if (renamed) pv::FlushFolder(files, folder);
      files.Remove(manifestFile);
      if (renamed) pv::log::Info("DataContainer: finished the save that was interrupted in " + folder.string());
    }
  } catch (const std::exception& e) {
    // The manifest and its temporary files stay for a later start to finish.
    pv::log::Error("DataContainer: cannot finish an interrupted save in " + folder.string() + " (" + e.what() +
                   "); the records stand as they are");
    return;
  }
  std::vector<std::string> names;
  try {
    names = files.List(folder);
  } catch (const std::exception&) {
    return;  // loading the records reports an unreadable folder
  }
  for (const std::string& name : names) {
    if (!pv::TemporaryFileTarget(name).empty()) files.Remove(folder / name);
  }
}

}  // namespace palvex
