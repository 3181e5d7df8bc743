#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace nuvomend {

// A file the last download pass fetched, with the digest its list entry gave.
struct FetchedFile {
    std::string name;
    std::optional<std::string> sha256;
};

// The update step proper: copies every fetched file from the update folder over the file
// of the same name (letter case aside) in the program folder, all of them or none.
// Returns nothing on success, otherwise the lines that tell the agent which file failed
// and why.
std::optional<std::string> replaceProgramFiles(const std::filesystem::path& programFolder,
                                               const std::filesystem::path& updateFolder,
                                               const std::vector<FetchedFile>& files);

} // namespace nuvomend
