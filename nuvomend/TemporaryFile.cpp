/*
 * Creates a file that no other writer can claim, in a given folder, and writes to it through a raw
 * descriptor. The object ends in one of three ways. commit() closes the file and renames it over a
 * target. keep() closes it and leaves it under its hidden name. Otherwise the destructor closes
 * and unlinks it. Both commit() and keep() set fd_ to -1 before calling close, so the destructor
 * does not close that descriptor a second time, even when the close throws.
 */
#include "nuvomend/TemporaryFile.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

#include "nuvomend/FileSystem.h"
#include "nuvomend/UpdateError.h"

namespace nuvomend {
namespace {

std::string systemReason(int error)
{
    return std::strerror(error);
}

} // namespace

TemporaryFile::TemporaryFile(const std::filesystem::path& folder, unsigned mode)
{
    // O_EXCL makes the name ours even if another writer picks the same one.
    for (int attempt = 0; attempt < 100; ++attempt) {
        const std::filesystem::path candidate = folder / hiddenName(".part");
        fd_ = ::open(candidate.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, static_cast<mode_t>(mode));
        if (fd_ >= 0) {
            path_ = candidate;
            return;
        }
        if (errno != EEXIST)
            throw UpdateError("无法创建临时文件：" + candidate.string() + "（" + systemReason(errno) + "）");
    }
    throw UpdateError("无法创建临时文件：" + folder.string());
}

TemporaryFile::~TemporaryFile()
{
    close();
    if (!committed_ && !path_.empty())
        ::unlink(path_.c_str());
}

void TemporaryFile::write(const char* data, size_t size)
{
    while (size > 0) {
        const ssize_t written = ::write(fd_, data, size);
        if (written < 0) {
            if (errno == EINTR)
                continue;
            throw UpdateError("写入文件失败：" + path_.string() + "（" + systemReason(errno) + "）");
        }
        data += written;
        // A short write advances by what was written: asking for 10 bytes when 4 are written
        // leaves 6 bytes to write from data + 4.
        size -= static_cast<size_t>(written);
    }
}

void TemporaryFile::setMode(unsigned mode)
{
    if (::fchmod(fd_, static_cast<mode_t>(mode)) != 0)
        throw UpdateError("无法设置文件权限：" + path_.string() + "（" + systemReason(errno) + "）");
}

void TemporaryFile::sync()
{
    if (::fsync(fd_) != 0)
        throw UpdateError("写入文件失败：" + path_.string() + "（" + systemReason(errno) + "）");
}

void TemporaryFile::commit(const std::filesystem::path& target)
{
    const int fd = fd_;
    fd_ = -1;
    if (::close(fd) != 0)
        throw UpdateError("写入文件失败：" + path_.string() + "（" + systemReason(errno) + "）");
    if (::rename(path_.c_str(), target.c_str()) != 0)
        throw UpdateError("无法替换文件：" + target.string() + "（" + systemReason(errno) + "）");
    committed_ = true;
}

void TemporaryFile::keep()
{
    const int fd = fd_;
    fd_ = -1;
    if (::close(fd) != 0)
        throw UpdateError("写入文件失败：" + path_.string() + "（" + systemReason(errno) + "）");
    committed_ = true;
}

void TemporaryFile::close()
{
    if (fd_ >= 0)
        ::close(fd_);
    fd_ = -1;
}

} // namespace nuvomend
