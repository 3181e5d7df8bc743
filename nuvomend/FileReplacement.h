#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "nuvomend/UpdateJournal.h"

namespace nuvomend {

// Replaces a set of files of one folder as one step, so that even a run killed at any
// moment leaves the folder with all old files or all new ones:
//  1. stage(): each new file is copied whole beside its destination under a hidden name,
//     given its mode and forced to the disk;
//  2. commit(): each existing destination is kept as a hidden hard link (its old content),
//     the journal naming every file, backup and new copy is written, the new copies are
//     renamed over their destinations, the folder is forced to the disk, the journal is
//     removed and the backups dropped.
// A failure or a stop signal during the renames puts every old file back; a kill leaves
// the journal, and settle() at the next start finishes or undoes what it names.
class FileReplacement {
public:
    explicit FileReplacement(std::filesystem::path folder) : folder_(std::move(folder)) {}
    // Removes staged copies and backups of a replacement that never got to commit().
    ~FileReplacement();
    FileReplacement(const FileReplacement&) = delete;
    FileReplacement& operator=(const FileReplacement&) = delete;

    // Stages `source` (a regular file, never followed through a link) for the entry named
    // `destination` in the folder. When `sha256` is given the copy must match it. Throws
    // UpdateError; nothing in the folder has changed then.
    void stage(const std::filesystem::path& source, const std::string& destination,
               const std::optional<std::string>& sha256);
    // Throws UpdateError after every destination has got its old content back.
    void commit();

    // Brings a folder whose journal names `entries` back in order: when every new copy was
    // renamed the backups are dropped, otherwise every destination gets its old content.
    // Safe to repeat after being interrupted. Throws UpdateError when a file cannot be put
    // back; the caller keeps the journal then.
    static void settle(const std::filesystem::path& folder, const std::vector<JournalEntry>& entries);

private:
    static void rollBack(const std::filesystem::path& folder, const std::vector<JournalEntry>& entries);
    static void dropBackups(const std::filesystem::path& folder, const std::vector<JournalEntry>& entries);
    void finishOrUndo(bool renamedAll, const std::optional<std::string>& failure);

    std::filesystem::path folder_;
    std::vector<JournalEntry> entries_;
    bool committed_ = false;
};

} // namespace nuvomend
