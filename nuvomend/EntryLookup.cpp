/*
 * Finds directory entries without regard to case, and finds the running program's folder.
 * findEntry tries the exact name first and scans the folder only when that fails.
 */
#include "nuvomend/EntryLookup.h"

#include <algorithm>
#include <cctype>
#include <string>
#include <system_error>

namespace nuvomend {
namespace {

bool sameIgnoringCase(std::string_view a, std::string_view b)
{
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](unsigned char x, unsigned char y) {
               // tolower compares single bytes, so in the default C locale only ASCII letters
               // match across case; all other bytes must be equal.
               return std::tolower(x) == std::tolower(y);
           });
}

} // namespace

std::filesystem::path findEntry(const std::filesystem::path& folder, std::string_view name)
{
    std::filesystem::path exact = folder / std::string(name);
    std::error_code ec;
    // symlink_status lets a dangling link still count as the entry. Any error other than not-found
    // falls through to the scan.
    if (std::filesystem::symlink_status(exact, ec).type() != std::filesystem::file_type::not_found && !ec)
        return exact;
    for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        if (sameIgnoringCase(it->path().filename().string(), name))
            return it->path();
    }
    return exact;
}

std::filesystem::path executableFolder()
{
    std::error_code ec;
    // Reads the Linux /proc link to the running program. If that fails, the current directory is
    // the fallback, and an error there yields an empty path.
    const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (ec)
        return std::filesystem::current_path(ec);
    return exe.parent_path();
}

} // namespace nuvomend
