/*
 * Scratch-folder and file helpers for the tests. TempFolder creates a randomly named folder under
 * the system temporary directory and removes it, with everything inside, when destroyed.
 * writeFile, readFile and entriesOf are small binary-mode helpers for setting up and inspecting
 * folders.
 */
#pragma once

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

namespace nuvomend::testing {

// A scratch folder removed when the test ends.
class TempFolder {
public:
    TempFolder()
    {
        std::random_device random;
        // Two random numbers joined make a name clash between tests unlikely; create_directories
        // does not fail if the folder already exists.
        root_ = std::filesystem::temp_directory_path() /
                ("nuvomend-test-" + std::to_string(random()) + std::to_string(random()));
        std::filesystem::create_directories(root_);
    }
    ~TempFolder()
    {
        // The error_code overload keeps the destructor from throwing when removal fails.
        std::error_code ec;
        std::filesystem::remove_all(root_, ec);
    }
    // Copying is deleted so that only one object removes the folder.
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& root() const { return root_; }

private:
    std::filesystem::path root_;
};

inline void writeFile(const std::filesystem::path& path, const std::string& content)
{
    // A temporary stream: an existing file is truncated, and the file is flushed and closed at the
    // end of the statement.
    std::ofstream(path, std::ios::binary) << content;
}

inline std::string readFile(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream content;
    // When the file cannot be opened nothing is extracted, and the result is an empty string.
    content << in.rdbuf();
    return content.str();
}

// Names of the entries of a folder, sorted.
inline std::vector<std::string> entriesOf(const std::filesystem::path& folder)
{
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

} // namespace nuvomend::testing
