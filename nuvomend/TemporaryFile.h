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
    // `mode` is the creation mode, from which the umask takes its bits as for any new file.
    explicit TemporaryFile(const std::filesystem::path& folder, unsigned mode = 0666);
    ~TemporaryFile();
    TemporaryFile(const TemporaryFile&) = delete;
    TemporaryFile& operator=(const TemporaryFile&) = delete;

    const std::filesystem::path& path() const { return path_; }
    int descriptor() const { return fd_; }

    void write(const char* data, size_t size);
    // Gives the file exactly these mode bits (those of the file it will replace).
    void setMode(unsigned mode);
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
