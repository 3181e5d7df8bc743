#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace nuvomend {

// One file of an update in progress, all three names inside the program folder: the file
// being replaced, the hidden hard link that keeps its old content (empty when there was no
// such file), and the hidden new copy that is renamed over it.
struct JournalEntry {
    std::string destination;
    std::string backup;
    std::string newCopy;

    bool operator==(const JournalEntry&) const = default;
};

// The update journal: a small file in the program folder that exists exactly while files
// of the folder are being replaced, so a run that dies half-way is finished or undone at
// the next start. It is written whole or not at all (temporary file, fsync, rename, fsync
// of the folder).
namespace journal {

inline constexpr const char* kFileName = ".nuvomend-journal";

// Throws UpdateError.
void write(const std::filesystem::path& folder, const std::vector<JournalEntry>& entries);
// Removes the journal and makes that durable. Throws UpdateError.
void remove(const std::filesystem::path& folder);

struct Reading {
    bool present = false;
    std::optional<std::vector<JournalEntry>> entries; // empty when present but unusable
};
Reading read(const std::filesystem::path& folder);

} // namespace journal
} // namespace nuvomend
