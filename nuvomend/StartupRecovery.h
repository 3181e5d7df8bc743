#pragma once

#include <filesystem>
#include <string>

namespace nuvomend {

// The first thing the updater does, before it even looks at its arguments: an update that
// a killed run left half-done (its journal is still in the program folder) is finished or
// undone, and only then are the hidden files of killed runs removed from the program folder
// and its update folder. Skipped while another updater runs on the same folder. Returns
// what the agent should be told, empty when all is in order.
std::string recoverProgramFolder(const std::filesystem::path& programFolder);

} // namespace nuvomend
