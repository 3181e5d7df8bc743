#pragma once

#include <filesystem>
#include <optional>
#include <vector>

namespace nuvomend {

// Replaces a set of files as one step: each file is copied beside its destination and
// renamed over it (so no file is ever half-written), the replaced file is kept under a
// hidden name, and rollback() puts every replaced file back. Until commit() the kept files
// stay on the disk; the destructor rolls back what was not committed.
class FileReplacement {
public:
    FileReplacement() = default;
    ~FileReplacement();
    FileReplacement(const FileReplacement&) = delete;
    FileReplacement& operator=(const FileReplacement&) = delete;

    // Throws UpdateError; the destination is then unchanged.
    void replace(const std::filesystem::path& source, const std::filesystem::path& destination);
    // Drops the kept files.
    void commit();
    // Restores every destination to what it was before, newest first. Returns false when
    // one could not be restored; its kept copy then stays on the disk.
    bool rollback();

private:
    struct Replaced {
        std::filesystem::path destination;
        std::optional<std::filesystem::path> kept; // empty when there was no file before
    };
    std::vector<Replaced> replaced_;
};

} // namespace nuvomend
