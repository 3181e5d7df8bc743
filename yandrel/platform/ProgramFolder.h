#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace yandrel {

// The folder that holds the program file (or the folder given with --home). Every local file
// and both databases live here. Names are matched without regard to letter case, as on the
// platform the stored files come from: "data.MDB", "Data.MDB" and "Data.mdb" are one file,
// "Update" and "update" one folder.
class ProgramFolder {
public:
    explicit ProgramFolder(std::filesystem::path root);

    // The folder of the running executable.
    static ProgramFolder ofExecutable();

    const std::filesystem::path& root() const { return root_; }

    // root + name, where name may hold several components separated by '/' or '\'. Each
    // component that already exists under another letter case resolves to that entry; the
    // rest keep the spelling given (so a file about to be created gets the caller's name).
    std::filesystem::path path(std::string_view name) const;

    // The root as text, without a trailing separator.
    std::string text() const { return root_.string(); }

private:
    std::filesystem::path root_;
};

// Case-insensitive lookup of one entry inside a folder: the existing entry's path, or
// folder / name when nothing matches.
std::filesystem::path resolveEntry(const std::filesystem::path& folder, std::string_view name);

} // namespace yandrel
