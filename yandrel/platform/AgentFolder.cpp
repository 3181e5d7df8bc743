/*
 * Fills an agent's own folder with copies of the files an install delivers, and decides whether an
 * install is shared or portable. fillAgentFolder builds the list of delivered names: the two
 * databases, the updater, and every ".htm" file found in the install. It skips names the install
 * lacks or that resolveEntry already finds in the agent folder, and copies the rest through
 * copyIfMissing. copyIfMissing writes each copy to a mkostemp file, syncs it, then hard-links it
 * to its final name, so an existing file is never overwritten.
 */
#include "platform/AgentFolder.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include "platform/ProgramFolder.h"
#include "platform/RuntimeError.h"
#include "platform/Text.h"

namespace yandrel {
namespace {

constexpr const char* kDatabases[] = {"Yandrel.MDB", "data.MDB"};
constexpr const char* kUpdater = "nuvomend";

// Builds "what path: reason", with the reason taken from the saved errno value.
std::string failure(const std::string& what, const std::filesystem::path& path, int error)
{
    return what + " " + path.string() + ": " + std::strerror(error);
}

// Owns one descriptor and closes it when leaving scope, so every throw in copyIfMissing still
// closes both files; a negative (failed) descriptor is not closed.
class Fd {
public:
    explicit Fd(int fd) : fd_(fd) {}
    ~Fd()
    {
        if (fd_ >= 0)
            ::close(fd_);
    }
    Fd(const Fd&) = delete;
    Fd& operator=(const Fd&) = delete;
    int get() const { return fd_; }

private:
    int fd_;
};

// Copies into a hidden file first and links it under its name: a start killed half-way leaves
// no half file that a later start would keep as the agent's, and a file that appeared in the
// meantime (another start) is left as it is.
void copyIfMissing(const std::filesystem::path& source, const std::filesystem::path& folder, const std::string& name,
                   mode_t mode)
{
    const Fd in(::open(source.c_str(), O_RDONLY | O_CLOEXEC));
    if (in.get() < 0)
        throw RuntimeError(failure("cannot read", source, errno));
    // mkostemp rewrites the trailing XXXXXX in place, so it needs a writable, NUL-terminated copy;
    // afterwards the buffer holds the real name.
    std::string pattern = (folder / (".yandrel-copy-" + name + "-XXXXXX")).string();
    std::vector<char> temp(pattern.begin(), pattern.end());
    temp.push_back('\0');
    const Fd out(::mkostemp(temp.data(), O_CLOEXEC));
    if (out.get() < 0)
        throw RuntimeError(failure("cannot write in", folder, errno));
    const std::filesystem::path tempPath(temp.data());
    auto fail = [&](const std::string& what, const std::filesystem::path& path) {
        // errno is saved first because unlink may change it before the message is built.
        const int error = errno;
        ::unlink(tempPath.c_str());
        throw RuntimeError(failure(what, path, error));
    };
    if (::fchmod(out.get(), mode) != 0)
        fail("cannot set the mode of", tempPath);
    char buffer[1 << 16];
    for (;;) {
        const ssize_t got = ::read(in.get(), buffer, sizeof buffer);
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            fail("cannot read", source);
        if (got == 0)
            break;
        // A write may take fewer bytes than asked: if 65536 bytes were read and 40000 are written,
        // the next write sends the remaining 25536 from buffer + 40000.
        for (ssize_t done = 0; done < got;) {
            const ssize_t put = ::write(out.get(), buffer + done, static_cast<size_t>(got - done));
            if (put < 0 && errno == EINTR)
                continue;
            if (put < 0)
                fail("cannot write", tempPath);
            done += put;
        }
    }
    // The content is synced before the name is linked, so the final name never refers to a file
    // whose data is not yet on disk.
    if (::fsync(out.get()) != 0)
        fail("cannot write", tempPath);
    const std::filesystem::path target = folder / name;
    // EEXIST means another start linked its copy first; that file is kept and only the hidden file
    // is removed.
    if (::link(tempPath.c_str(), target.c_str()) != 0 && errno != EEXIST)
        fail("cannot create", target);
    ::unlink(tempPath.c_str());
}

} // namespace

bool isSharedInstall(const std::filesystem::path& executableFolder)
{
    std::error_code ec;
    // The mark makes the install shared even when the folder is writable; errors from exists count
    // as no mark.
    if (std::filesystem::exists(executableFolder / kSharedInstallMark, ec))
        return true;
    return ::access(executableFolder.c_str(), W_OK) != 0;
}

std::optional<std::filesystem::path> perUserFolder(const char* xdgDataHome, const char* home)
{
    // A relative XDG_DATA_HOME is ignored and falls through to HOME.
    if (xdgDataHome != nullptr && xdgDataHome[0] == '/')
        return std::filesystem::path(xdgDataHome) / "yandrel";
    if (home != nullptr && home[0] != '\0')
        return std::filesystem::path(home) / ".local" / "share" / "yandrel";
    return std::nullopt;
}

void fillAgentFolder(const std::filesystem::path& installed, const std::filesystem::path& agent)
{
    std::error_code ec;
    if (!std::filesystem::is_directory(agent, ec)) {
        std::filesystem::create_directories(agent.parent_path(), ec);
        // Parent errors are ignored here; mkdir reports them instead, and EEXIST is accepted when
        // another start created the folder meanwhile.
        if (::mkdir(agent.c_str(), 0700) != 0 && errno != EEXIST)
            throw RuntimeError(failure("cannot create", agent, errno));
    }

    struct Delivered {
        std::string name;
        mode_t mode;
    };
    std::vector<Delivered> delivered;
    for (const char* name : kDatabases)
        delivered.push_back({name, 0600});
    delivered.push_back({kUpdater, 0700});
    for (std::filesystem::directory_iterator it(installed, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        // The last four bytes are compared without regard to case, so "FARES.HTM" matches while
        // ".html" does not; a name that is only ".htm" is skipped.
        if (name.size() > 4 && equalsIgnoreCase(name.substr(name.size() - 4), ".htm"))
            delivered.push_back({name, 0600});
    }
    if (ec)
        throw RuntimeError(failure("cannot list", installed, ec.value()));

    for (const Delivered& file : delivered) {
        const std::filesystem::path source = resolveEntry(installed, file.name);
        if (!std::filesystem::is_regular_file(source, ec))
            continue; // not delivered with this install
        if (std::filesystem::exists(resolveEntry(agent, file.name), ec))
            continue;
        copyIfMissing(source, agent, file.name, file.mode);
    }
}

} // namespace yandrel
