/*
 * Runs once at start: it takes a non-blocking exclusive lock on the program folder and settles a
 * journal left by a killed update under a stop guard. After that it removes hidden leftovers from
 * the program folder and its update folder. If another process holds the lock, it returns empty
 * and touches nothing.
 */
#include "nuvomend/StartupRecovery.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include "nuvomend/EntryLookup.h"
#include "nuvomend/FileReplacement.h"
#include "nuvomend/FileSystem.h"
#include "nuvomend/StopSignals.h"
#include "nuvomend/UpdateError.h"
#include "nuvomend/UpdateJournal.h"

namespace nuvomend {
namespace {

// Removes the regular files and links whose names carry the updater's hidden prefix.
void removeLeftovers(const std::filesystem::path& folder)
{
    std::error_code ec;
    // Any listing error, including a missing folder, ends the scan quietly.
    for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        if (!it->path().filename().string().starts_with(kHiddenPrefix))
            continue;
        struct stat info {};
        // lstat, so links are removed themselves and never followed; folders with the prefix stay.
        if (::lstat(it->path().c_str(), &info) == 0 && (S_ISREG(info.st_mode) || S_ISLNK(info.st_mode)))
            ::unlink(it->path().c_str());
    }
}

} // namespace

std::string recoverProgramFolder(const std::filesystem::path& programFolder)
{
    // Held for the rest of the run: a second updater started meanwhile leaves this one's
    // files alone.
    static Descriptor lock;
    // The lock is kept in a static, so a repeated call within the same run does not open and lock
    // the folder again.
    if (lock.get() < 0) {
        Descriptor folder(::open(programFolder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
        if (folder.get() < 0 || ::flock(folder.get(), LOCK_EX | LOCK_NB) != 0)
            return {};
        lock = std::move(folder);
    }

    // Stop signals wait until settling and journal removal are done.
    StopGuard guard;
    const journal::Reading reading = journal::read(programFolder);
    if (reading.present) {
        // An unreadable journal returns before leftovers are removed, because the hidden backups
        // it may name must survive.
        if (!reading.entries)
            return "更新记录 " + (programFolder / journal::kFileName).string() + " 无法读取，程序文件未作处理。";
        try {
            FileReplacement::settle(programFolder, *reading.entries);
            // Removed only after settle succeeds; on a failure the journal stays so the next start
            // tries again.
            journal::remove(programFolder);
        } catch (const UpdateError& error) {
            return std::string("上次更新未完成，无法恢复原文件：") + error.what();
        }
    }
    removeLeftovers(programFolder);
    removeLeftovers(findEntry(programFolder, "update"));
    return {};
}

} // namespace nuvomend
