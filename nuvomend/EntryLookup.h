#pragma once

#include <filesystem>
#include <string_view>

namespace nuvomend {

// The entry `name` inside `folder`, matched without regard to letter case as on the system
// the program files come from ("Update" and "update" are one folder, "Yandrel" and "yandrel"
// one file): the existing entry's path, or folder / name when nothing matches.
std::filesystem::path findEntry(const std::filesystem::path& folder, std::string_view name);

// The folder holding the running program file.
std::filesystem::path executableFolder();

} // namespace nuvomend
