/*
 * POSIX helpers for the updater's disk work: a move-only owner of a file descriptor, random hidden
 * names under the common prefix, forcing a folder's entries to the disk, an existence test that
 * does not follow links, and the common error text.
 */
#include "nuvomend/FileSystem.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <random>
#include <sys/stat.h>
#include <unistd.h>

#include "nuvomend/UpdateError.h"

namespace nuvomend {

Descriptor::~Descriptor()
{
    if (fd_ >= 0)
        ::close(fd_);
}

Descriptor& Descriptor::operator=(Descriptor&& other) noexcept
{
    if (this != &other) {
        // Closes the descriptor held so far before taking over the other one, so it is not leaked;
        // a move onto itself changes nothing.
        if (fd_ >= 0)
            ::close(fd_);
        fd_ = other.release();
    }
    return *this;
}

int Descriptor::release()
{
    const int fd = fd_;
    fd_ = -1;
    return fd;
}

std::string hiddenName(std::string_view suffix)
{
    static constexpr char kDigits[] = "0123456789abcdefghijklmnopqrstuvwxyz";
    std::random_device random;
    std::string name(kHiddenPrefix);
    for (int i = 0; i < 12; ++i)
        name += kDigits[random() % (sizeof(kDigits) - 1)];
    name += suffix;
    return name;
}

void syncFolder(const std::filesystem::path& folder)
{
    Descriptor fd(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    // errno still holds the reason from the failing open or fsync when the message is built.
    if (fd.get() < 0 || ::fsync(fd.get()) != 0)
        throw UpdateError(fileFailure("无法写入文件夹：", folder, errno));
}

bool entryExists(const std::filesystem::path& path)
{
    struct stat info {};
    return ::lstat(path.c_str(), &info) == 0;
}

std::string fileFailure(std::string_view what, const std::filesystem::path& path, int error)
{
    return std::string(what) + path.string() + "（" + std::strerror(error) + "）";
}

} // namespace nuvomend
