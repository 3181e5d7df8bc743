#include "nuvomend/FileReplacement.h"

#include <cerrno>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

#include "nuvomend/FileSystem.h"
#include "nuvomend/Sha256.h"
#include "nuvomend/StepHook.h"
#include "nuvomend/StopSignals.h"
#include "nuvomend/TemporaryFile.h"
#include "nuvomend/UpdateError.h"

namespace nuvomend {
namespace {

// A program delivered by the list (an ELF file or a script) must be runnable.
bool looksExecutable(std::string_view start)
{
    return start.starts_with("\x7f"
                             "ELF") ||
           start.starts_with("#!");
}

constexpr mode_t kCarriedBits = 07777 & ~(S_ISUID | S_ISGID);

// Opens the file to copy: a regular file only, never through a link, and without
// blocking on a FIFO planted in its place.
Descriptor openSource(const std::filesystem::path& source)
{
    Descriptor in(::open(source.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
    if (in.get() < 0) {
        if (errno == ELOOP)
            throw UpdateError("下载的文件是符号链接，拒绝使用：" + source.string());
        throw UpdateError(fileFailure("无法读取文件：", source, errno));
    }
    struct stat info {};
    if (::fstat(in.get(), &info) != 0 || !S_ISREG(info.st_mode))
        throw UpdateError("下载的文件不是普通文件，拒绝使用：" + source.string());
    return in;
}

void copyContent(int in, const std::filesystem::path& source, TemporaryFile& copy, Sha256* hash)
{
    std::string buffer(256 * 1024, '\0');
    for (;;) {
        const ssize_t count = ::read(in, buffer.data(), buffer.size());
        if (count == 0)
            return;
        if (count < 0) {
            if (errno == EINTR)
                continue;
            throw UpdateError(fileFailure("无法读取文件：", source, errno));
        }
        copy.write(buffer.data(), static_cast<size_t>(count));
        if (hash != nullptr)
            hash->add(buffer.data(), static_cast<size_t>(count));
    }
}

// Keeps the file about to be replaced under a hidden name in the same folder and returns
// that name. A hard link costs nothing and keeps a symbolic link as a link; where the
// file system has no hard links, a copy does the same.
std::string keepOld(const std::filesystem::path& folder, const std::string& destination)
{
    const std::filesystem::path path = folder / destination;
    for (int attempt = 0; attempt < 100; ++attempt) {
        const std::string name = hiddenName(".old");
        if (::link(path.c_str(), (folder / name).c_str()) == 0)
            return name;
        if (errno == EEXIST)
            continue;
        struct stat info {};
        if (::lstat(path.c_str(), &info) != 0)
            throw UpdateError(fileFailure("无法保留原文件：", path, errno));
        if (S_ISLNK(info.st_mode)) {
            std::error_code ec;
            const std::filesystem::path target = std::filesystem::read_symlink(path, ec);
            if (ec || ::symlink(target.c_str(), (folder / name).c_str()) != 0)
                throw UpdateError(fileFailure("无法保留原文件：", path, ec ? ec.value() : errno));
            return name;
        }
        Descriptor in(::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC));
        if (in.get() < 0)
            throw UpdateError(fileFailure("无法保留原文件：", path, errno));
        TemporaryFile copy(folder);
        copyContent(in.get(), path, copy, nullptr);
        copy.setMode(info.st_mode & 07777);
        copy.sync();
        copy.keep();
        return copy.path().filename().string();
    }
    throw UpdateError("无法保留原文件：" + path.string());
}

void removeEntry(const std::filesystem::path& path)
{
    if (::unlink(path.c_str()) != 0 && errno != ENOENT)
        throw UpdateError(fileFailure("无法删除文件：", path, errno));
    passStep();
}

} // namespace

FileReplacement::~FileReplacement()
{
    if (committed_)
        return;
    for (const JournalEntry& entry : entries_) {
        ::unlink((folder_ / entry.newCopy).c_str());
        if (!entry.backup.empty())
            ::unlink((folder_ / entry.backup).c_str());
    }
}

void FileReplacement::stage(const std::filesystem::path& source, const std::string& destination,
                            const std::optional<std::string>& sha256)
{
    const Descriptor in = openSource(source);
    char start[4] = {};
    const ssize_t peeked = ::pread(in.get(), start, sizeof start, 0);
    const bool executable = peeked > 0 && looksExecutable(std::string_view(start, static_cast<size_t>(peeked)));

    // An existing regular file passes its mode on, without set-user/group-ID. A link is
    // replaced by the new file itself, so neither the link's target nor its mode counts.
    const std::filesystem::path target = folder_ / destination;
    struct stat old {};
    const bool exists = ::lstat(target.c_str(), &old) == 0;
    if (exists && !S_ISREG(old.st_mode) && !S_ISLNK(old.st_mode))
        throw UpdateError("目标不是普通文件：" + target.string());

    TemporaryFile copy(folder_, executable ? 0777 : 0666);
    std::optional<Sha256> hash;
    if (sha256)
        hash.emplace();
    copyContent(in.get(), source, copy, hash ? &*hash : nullptr);
    // Checked again here: the file may have changed in the update folder since it arrived.
    if (hash) {
        const std::string actual = hash->hexDigest();
        if (actual != *sha256)
            throw UpdateError("SHA-256 校验不符：" + source.string() + " 应为 " + *sha256 + "，实为 " + actual + "。");
    }
    if (exists && S_ISREG(old.st_mode))
        copy.setMode(old.st_mode & kCarriedBits);
    copy.sync();
    copy.keep();
    entries_.push_back({destination, {}, copy.path().filename().string()});
    passStep();
}

void FileReplacement::commit()
{
    for (JournalEntry& entry : entries_) {
        if (entryExists(folder_ / entry.destination)) {
            entry.backup = keepOld(folder_, entry.destination);
            passStep();
        }
    }
    syncFolder(folder_);

    StopGuard guard;
    try {
        journal::write(folder_, entries_);
    } catch (const UpdateError&) {
        // Nothing was renamed yet: without the journal the hidden files are mere leftovers.
        ::unlink((folder_ / journal::kFileName).c_str());
        throw;
    }
    std::optional<std::string> failure;
    size_t renamed = 0;
    for (; renamed < entries_.size() && !guard.stopRequested(); ++renamed) {
        const JournalEntry& entry = entries_[renamed];
        if (::rename((folder_ / entry.newCopy).c_str(), (folder_ / entry.destination).c_str()) != 0) {
            failure = fileFailure("无法替换文件：", folder_ / entry.destination, errno);
            break;
        }
        passStep();
    }
    if (!failure && renamed == entries_.size()) {
        try {
            syncFolder(folder_);
        } catch (const UpdateError& error) {
            failure = error.what();
        }
    }
    finishOrUndo(!failure && renamed == entries_.size(), failure);
}

// The journal stays on the disk until the folder is in order again, so a kill in here is
// mended at the next start; a stop signal takes effect when the guard in commit() ends.
void FileReplacement::finishOrUndo(bool renamedAll, const std::optional<std::string>& failure)
{
    committed_ = true;
    if (!renamedAll)
        rollBack(folder_, entries_);
    journal::remove(folder_);
    if (failure)
        throw UpdateError(*failure);
    if (!renamedAll)
        throw UpdateError("更新被中止。");
    try {
        dropBackups(folder_, entries_);
    } catch (const UpdateError&) {
        // Every file is new already; a backup left over goes at the next start.
    }
}

void FileReplacement::settle(const std::filesystem::path& folder, const std::vector<JournalEntry>& entries)
{
    bool renamedAll = true;
    for (const JournalEntry& entry : entries)
        renamedAll = renamedAll && !entryExists(folder / entry.newCopy);
    if (renamedAll)
        dropBackups(folder, entries);
    else
        rollBack(folder, entries);
}

void FileReplacement::rollBack(const std::filesystem::path& folder, const std::vector<JournalEntry>& entries)
{
    // First every renamed destination (its new copy is gone) gets its old content back,
    // newest first so a destination named twice ends with the oldest. The new copies not
    // yet renamed go only afterwards: while one is left, a start after a kill in here still
    // sees an update that was not finished and goes on undoing it. A backup already gone
    // was put back by an earlier try.
    for (auto it = entries.rbegin(); it != entries.rend(); ++it) {
        if (entryExists(folder / it->newCopy))
            continue;
        const std::filesystem::path destination = folder / it->destination;
        if (it->backup.empty()) {
            removeEntry(destination);
        } else if (entryExists(folder / it->backup)) {
            if (::rename((folder / it->backup).c_str(), destination.c_str()) != 0)
                throw UpdateError(fileFailure("无法恢复原文件：", destination, errno));
            passStep();
        }
    }
    syncFolder(folder);
    for (const JournalEntry& entry : entries)
        removeEntry(folder / entry.newCopy);
    dropBackups(folder, entries);
}

void FileReplacement::dropBackups(const std::filesystem::path& folder, const std::vector<JournalEntry>& entries)
{
    for (const JournalEntry& entry : entries) {
        if (!entry.backup.empty())
            removeEntry(folder / entry.backup);
    }
    syncFolder(folder);
}

} // namespace nuvomend
