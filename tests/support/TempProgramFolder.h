#pragma once

#include <filesystem>
#include <random>
#include <string>

#include "platform/ProgramFolder.h"

namespace yandrel::testing {

// A scratch program folder holding fresh copies of the delivered databases (and any other
// delivered file of the build's program folder), removed when the test ends.
class TempProgramFolder {
public:
    explicit TempProgramFolder(bool withDatabases = true)
    {
        std::random_device rd;
        root_ =
            std::filesystem::temp_directory_path() / ("yandrel-test-" + std::to_string(rd()) + std::to_string(rd()));
        std::filesystem::create_directories(root_);
        if (withDatabases) {
            for (const char* name : {"Yandrel.MDB", "data.MDB"})
                std::filesystem::copy_file(std::filesystem::path(YANDREL_PROGRAM_DIR) / name, root_ / name);
        }
    }
    ~TempProgramFolder()
    {
        std::error_code ec;
        std::filesystem::remove_all(root_, ec);
    }
    TempProgramFolder(const TempProgramFolder&) = delete;
    TempProgramFolder& operator=(const TempProgramFolder&) = delete;

    const std::filesystem::path& root() const { return root_; }
    ProgramFolder folder() const { return ProgramFolder(root_); }

private:
    std::filesystem::path root_;
};

} // namespace yandrel::testing
