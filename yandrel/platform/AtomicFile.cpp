#include "platform/AtomicFile.h"

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <iterator>
#include <regex>
#include <string>
#include <unistd.h>

#include "platform/CrashPoints.h"
#include "platform/RuntimeError.h"

namespace yandrel {
namespace {

[[noreturn]] void fail(const std::string& what, const std::filesystem::path& path, int error)
{
    throw RuntimeError(what + " " + path.string() + ": " + std::strerror(error));
}

// A new file beside the target that nobody else uses: named after the target, this process
// and a counter, hidden by its leading dot, created exclusively (a name left behind by an
// earlier run that was stopped is passed over). Mode 0600: the pages hold what the agent
// queried and what the booking system answered, and sit beside the agent's stored account;
// they are the agent's alone, whatever the umask.
int createBeside(const std::filesystem::path& target, std::filesystem::path& temp)
{
    static std::atomic<unsigned> counter{0};
    for (int attempt = 0; attempt < 1000; ++attempt) {
        temp = target.parent_path() / ("." + target.filename().string() + "." + std::to_string(::getpid()) + "." +
                                       std::to_string(counter++) + ".tmp");
        const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        if (fd >= 0)
            return fd;
        if (errno != EEXIST)
            fail("cannot create a file beside", target, errno);
    }
    fail("cannot create a file beside", target, EEXIST);
}

void writeAll(int fd, std::string_view bytes, const std::filesystem::path& temp)
{
    const char* data = bytes.data();
    size_t left = bytes.size();
    while (left > 0) {
        const ssize_t written = ::write(fd, data, left);
        if (written < 0) {
            if (errno == EINTR)
                continue;
            fail("cannot write", temp, errno);
        }
        data += written;
        left -= static_cast<size_t>(written);
    }
}

} // namespace

void replaceFile(const std::filesystem::path& target, std::string_view bytes)
{
    std::filesystem::path temp;
    const int fd = createBeside(target, temp);
    try {
        writeAll(fd, bytes, temp);
        // The content reaches the disk before the name does: after a power cut the target is
        // the old file or the whole new one, not an empty file under the new name.
        if (::fsync(fd) != 0)
            fail("cannot write", temp, errno);
    } catch (const RuntimeError&) {
        ::close(fd);
        ::unlink(temp.c_str());
        throw;
    }
    if (::close(fd) != 0) {
        const int error = errno;
        ::unlink(temp.c_str());
        fail("cannot write", temp, error);
    }
    crashpoints::pass("written beside", target.filename().native());
    if (::rename(temp.c_str(), target.c_str()) != 0) {
        const int error = errno;
        ::unlink(temp.c_str());
        fail("cannot replace", target, error);
    }
    crashpoints::pass("renamed to", target.filename().native());
}

void copyFileReplacing(const std::filesystem::path& source, const std::filesystem::path& target)
{
    std::ifstream in(source, std::ios::binary);
    const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    if (!in.is_open() || in.bad())
        throw RuntimeError("cannot read " + source.string());
    replaceFile(target, bytes);
}

void removeLeftovers(const std::filesystem::path& folder)
{
    static const std::regex leftover(R"(\..+\.[0-9]+\.[0-9]+\.tmp)");
    std::error_code ec;
    for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        std::error_code ignored;
        if (std::regex_match(it->path().filename().string(), leftover) && it->is_regular_file(ignored))
            std::filesystem::remove(it->path(), ignored);
    }
}

} // namespace yandrel
