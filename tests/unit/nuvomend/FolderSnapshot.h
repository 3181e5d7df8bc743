#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <sys/stat.h>

#include "TempFolder.h"

namespace nuvomend::testing {

// What each entry of a folder is, sub-folders aside: "link -> target" or
// "file <mode in octal> <content>". Two snapshots are equal when the folder holds the same
// files with the same content, modes and link targets.
inline std::map<std::string, std::string> snapshotOf(const std::filesystem::path& folder)
{
    std::map<std::string, std::string> snapshot;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        struct stat info {};
        ::lstat(entry.path().c_str(), &info);
        const std::string name = entry.path().filename().string();
        if (S_ISLNK(info.st_mode)) {
            snapshot[name] = "link -> " + std::filesystem::read_symlink(entry.path()).string();
        } else if (S_ISREG(info.st_mode)) {
            char mode[8];
            std::snprintf(mode, sizeof mode, "%04o", static_cast<unsigned>(info.st_mode & 07777));
            snapshot[name] = std::string("file ") + mode + " " + readFile(entry.path());
        }
    }
    return snapshot;
}

// The names in a folder that start with the updater's hidden prefix.
inline std::vector<std::string> hiddenEntriesOf(const std::filesystem::path& folder)
{
    std::vector<std::string> hidden;
    for (const std::string& name : entriesOf(folder)) {
        if (name.starts_with(".nuvomend-"))
            hidden.push_back(name);
    }
    return hidden;
}

inline std::map<std::string, std::string> withoutHidden(std::map<std::string, std::string> snapshot)
{
    std::erase_if(snapshot, [](const auto& entry) { return entry.first.starts_with(".nuvomend-"); });
    return snapshot;
}

} // namespace nuvomend::testing
