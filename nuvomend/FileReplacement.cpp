#include "nuvomend/FileReplacement.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <random>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

#include "nuvomend/TemporaryFile.h"
#include "nuvomend/UpdateError.h"

namespace nuvomend {
namespace {

std::string failure(const std::string& what, const std::filesystem::path& path, int error)
{
    return what + path.string() + "（" + std::strerror(error) + "）";
}

// An open file descriptor, closed when it goes out of scope.
class Descriptor {
public:
    explicit Descriptor(int fd) : fd_(fd) {}
    ~Descriptor()
    {
        if (fd_ >= 0)
            ::close(fd_);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int get() const { return fd_; }

private:
    int fd_;
};

void copyContent(const std::filesystem::path& source, TemporaryFile& copy)
{
    Descriptor in(::open(source.c_str(), O_RDONLY | O_CLOEXEC));
    if (in.get() < 0)
        throw UpdateError(failure("无法读取文件：", source, errno));
    struct stat info {};
    if (::fstat(in.get(), &info) != 0 || !S_ISREG(info.st_mode))
        throw UpdateError("不是普通文件：" + source.string());
    std::string buffer(256 * 1024, '\0');
    for (;;) {
        const ssize_t count = ::read(in.get(), buffer.data(), buffer.size());
        if (count == 0)
            return;
        if (count < 0) {
            if (errno == EINTR)
                continue;
            throw UpdateError(failure("无法读取文件：", source, errno));
        }
        copy.write(buffer.data(), static_cast<size_t>(count));
    }
}

// Keeps the file about to be replaced under a hidden name in the same folder. A hard link
// costs nothing and leaves the destination in place until the rename; where the file
// system has no hard links, a full copy does the same.
std::filesystem::path keepOld(const std::filesystem::path& destination)
{
    const std::filesystem::path folder = destination.parent_path();
    static constexpr char kDigits[] = "0123456789abcdefghijklmnopqrstuvwxyz";
    std::random_device random;
    for (int attempt = 0; attempt < 100; ++attempt) {
        std::string name = ".nuvomend-";
        for (int i = 0; i < 12; ++i)
            name += kDigits[random() % (sizeof(kDigits) - 1)];
        const std::filesystem::path kept = folder / (name + ".old");
        if (::link(destination.c_str(), kept.c_str()) == 0)
            return kept;
        if (errno == EEXIST)
            continue;
        TemporaryFile copy(folder);
        copyContent(destination, copy);
        copy.sync();
        copy.keep();
        return copy.path();
    }
    throw UpdateError("无法保留原文件：" + destination.string());
}

} // namespace

FileReplacement::~FileReplacement()
{
    rollback();
}

void FileReplacement::replace(const std::filesystem::path& source, const std::filesystem::path& destination)
{
    TemporaryFile copy(destination.parent_path());
    copyContent(source, copy);
    std::error_code ec;
    const std::filesystem::file_status old = std::filesystem::symlink_status(destination, ec);
    const bool exists = old.type() != std::filesystem::file_type::not_found;
    if (exists && old.type() != std::filesystem::file_type::regular &&
        old.type() != std::filesystem::file_type::symlink)
        throw UpdateError("目标不是普通文件：" + destination.string());
    // A replaced program file must stay executable: the new file takes the old one's mode
    // (through a link, the mode of the file it points at).
    const std::filesystem::file_status target = std::filesystem::status(destination, ec);
    if (exists && target.type() == std::filesystem::file_type::regular)
        copy.setMode(target.permissions());
    copy.sync();
    std::optional<std::filesystem::path> kept;
    if (exists)
        kept = keepOld(destination);
    try {
        copy.commit(destination);
    } catch (...) {
        if (kept)
            ::unlink(kept->c_str());
        throw;
    }
    replaced_.push_back({destination, kept});
}

void FileReplacement::commit()
{
    for (const Replaced& file : replaced_) {
        if (file.kept)
            ::unlink(file.kept->c_str());
    }
    replaced_.clear();
}

bool FileReplacement::rollback()
{
    bool restored = true;
    for (auto it = replaced_.rbegin(); it != replaced_.rend(); ++it) {
        const int result =
            it->kept ? ::rename(it->kept->c_str(), it->destination.c_str()) : ::unlink(it->destination.c_str());
        if (result != 0)
            restored = false;
    }
    replaced_.clear();
    return restored;
}

} // namespace nuvomend
