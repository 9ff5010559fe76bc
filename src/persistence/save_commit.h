// One save of several record files as one commit, so that after a kill or a power cut at any
// moment the records on disk all come from the same save. Each record keeps its own file and its
// format; the commit adds a small manifest beside them ("Saves.commit"), present only while a save
// of two or more files is under way:
//   1. each new text goes to a temporary file of its own, flushed to disk;
//   2. the manifest names every record file with its temporary file, size and hash, and is put in
//      place (its own temporary file, flush, rename), then the folder is flushed: the commit point;
//   3. each temporary file is renamed over its record, the folder is flushed, the manifest removed.
// A save of one file is a plain durable replace (temporary file, flush, rename, folder flush), and
// so is each file of a first launch's save of defaults (every record holds the defaults that its
// missing file stands for, no record file and no manifest is there yet): any of those files written
// alone leaves the records in step, so they need no manifest, and one folder flush serves them all.
// RecoverCommit() at the next start finishes a commit whose manifest is in place (renaming what is
// left) and removes every temporary file of an interrupted save; without a manifest nothing of an
// unfinished commit was renamed, so the old records stand (of a first launch's defaults, some files
// may stand and others still be missing, which is in step).
// Does not: lock the folder (the caller holds the data folder's lock), or know the records' types.
// Depends on platform/engine (file system, guarded JSON parse, log).
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/file_system.h"

namespace palvex {

inline constexpr std::string_view kCommitFile = "Saves.commit";

struct RecordFile {
  std::string name;  // the file's name in the folder ("UserData.sav")
  std::string text;
  // The text is what the record's missing file stands for (its defaults at a first launch), so the
  // file may reach the disk without the others.
  bool defaults = false;
};

// Writes the records into the folder as one commit (see the banner). Throws FileWriteError naming
// the file and the reason when a step fails; what is on disk is then the old save or, once the
// commit point is passed, the new one (finished by the next RecoverCommit() or commit).
void CommitRecords(pv::FileSystem& files, const std::filesystem::path& folder, const std::vector<RecordFile>& records);

// Finishes or drops what an interrupted save left in the folder (see the banner). Never throws:
// what it cannot do is logged, and nothing it cannot check is renamed.
void RecoverCommit(pv::FileSystem& files, const std::filesystem::path& folder);

}  // namespace palvex
