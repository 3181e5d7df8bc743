#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace yandrel {

// Where a start without --home keeps the agent's files. A portable install (a folder the agent
// unpacked and may write) is its own program folder. An install for all users (read-only for
// the agent, or carrying kSharedInstallMark) gives each agent a folder of their own,
// $XDG_DATA_HOME/yandrel or ~/.local/share/yandrel, holding copies of the delivered files.

// The file that marks an install for all users; a writable folder carrying it (root's view of
// /opt/yandrel) is still not written to, so a package upgrade never replaces the agent's data.
inline constexpr const char* kSharedInstallMark = "installed-for-all-users";

// Whether the executable's folder is an install for all users.
bool isSharedInstall(const std::filesystem::path& executableFolder);

// The agent's own folder from the environment's values: XDG_DATA_HOME when it is an absolute
// path, HOME + "/.local/share" otherwise; nullopt without either.
std::optional<std::filesystem::path> perUserFolder(const char* xdgDataHome, const char* home);

// Creates `agent` (mode 0700) when missing and copies into it each delivered file of
// `installed` that it lacks under any letter case: the databases and pages (mode 0600: the
// account is stored in them) and the updater (mode 0700), which updates the folder it lies in.
// An existing file is never replaced, so the agent's account, cache rows and discounts survive
// every start and every newer install. Throws RuntimeError naming the file that failed.
void fillAgentFolder(const std::filesystem::path& installed, const std::filesystem::path& agent);

} // namespace yandrel
