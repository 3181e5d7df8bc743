#pragma once

#include <filesystem>
#include <string_view>

namespace nuvomend {

// A new, uniquely named file inside a folder that becomes a named file only by commit():
// a rename over the target, so readers see either the old file or the whole new one. Until
// then the file is removed again when the object goes away, so a failed or cancelled write
// leaves nothing behind. Failures throw UpdateError.
class TemporaryFile {
public:
    explicit TemporaryFile(const std::filesystem::path& folder);
    ~TemporaryFile();
    TemporaryFile(const TemporaryFile&) = delete;
    TemporaryFile& operator=(const TemporaryFile&) = delete;

    const std::filesystem::path& path() const { return path_; }

    void write(const char* data, size_t size);
    // Gives the file the permission bits of `mode` (the file it will replace).
    void setMode(std::filesystem::perms mode);
    // Forces the content to the disk before the rename makes it visible.
    void sync();
    // Closes the file and renames it over `target`.
    void commit(const std::filesystem::path& target);
    // Closes the file and keeps it under its own hidden name.
    void keep();

private:
    void close();

    std::filesystem::path path_;
    int fd_ = -1;
    bool committed_ = false;
};

} // namespace nuvomend
