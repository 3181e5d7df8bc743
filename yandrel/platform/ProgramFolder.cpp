/*
 * Builds paths under a normalized program root. path splits a name on either slash and resolves
 * each component case-insensitively inside the folder found for the one before it.
 */
#include "platform/ProgramFolder.h"

#include <system_error>

#include "platform/Text.h"

namespace yandrel {

std::filesystem::path resolveEntry(const std::filesystem::path& folder, std::string_view name)
{
    std::filesystem::path exact = folder / std::string(name);
    std::error_code ec;
    // An exact match skips the directory scan. Any error from exists or the iterator ends the
    // search and falls back to the given spelling.
    if (std::filesystem::exists(exact, ec))
        return exact;
    for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string entry = it->path().filename().string();
        if (equalsIgnoreCase(entry, name))
            return it->path();
    }
    return exact;
}

ProgramFolder::ProgramFolder(std::filesystem::path root) : root_(std::move(root))
{
    std::error_code ec;
    auto absolute = std::filesystem::absolute(root_, ec);
    if (!ec)
        root_ = absolute.lexically_normal();
    // A root such as /opt/app/ keeps its trailing separator as an empty filename; taking the
    // parent gives /opt/app, as text promises.
    if (root_.has_filename() == false && root_.has_parent_path() && root_ != root_.root_path())
        root_ = root_.parent_path();
}

ProgramFolder ProgramFolder::ofExecutable()
{
    std::error_code ec;
    auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (ec)
        return ProgramFolder(std::filesystem::current_path());
    return ProgramFolder(exe.parent_path());
}

std::filesystem::path ProgramFolder::path(std::string_view name) const
{
    std::filesystem::path result = root_;
    size_t start = 0;
    // The <= bound lets the part after the last separator be handled. Empty parts from leading or
    // doubled separators are skipped.
    while (start <= name.size()) {
        size_t end = name.find_first_of("/\\", start);
        if (end == std::string_view::npos)
            end = name.size();
        std::string_view part = name.substr(start, end - start);
        if (!part.empty())
            result = resolveEntry(result, part);
        start = end + 1;
    }
    return result;
}

} // namespace yandrel
