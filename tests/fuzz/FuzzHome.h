#pragma once

// A scratch program folder with copies of the delivered databases, made once per fuzzing
// process (in /dev/shm when there is one, so that commits cost no disk sync) and removed at exit.

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/Clock.h"
#include "platform/ProgramFolder.h"
#include "store/Database.h"

namespace yandrel::fuzz {

struct Home {
    std::filesystem::path root;
    ProgramFolder folder{std::filesystem::temp_directory_path()};
    SettableClock clock;
    Store store{folder, clock};

    Home()
    {
        const std::filesystem::path base =
            std::filesystem::is_directory("/dev/shm") ? "/dev/shm" : std::filesystem::temp_directory_path();
        root = base / ("yandrel-fuzz-" + std::to_string(getpid()));
        std::filesystem::remove_all(root);
        std::filesystem::create_directories(root);
        for (const char* name : {"Yandrel.MDB", "data.MDB"})
            std::filesystem::copy_file(std::filesystem::path(YANDREL_PROGRAM_DIR) / name, root / name);
        folder = ProgramFolder(root);
    }
    ~Home()
    {
        std::error_code ec;
        std::filesystem::remove_all(root, ec);
    }
};

inline Home& home()
{
    static Home h;
    return h;
}

// Stops the run with a message the fuzzer keeps beside the input that caused it.
[[noreturn]] inline void fail(const char* what)
{
    fprintf(stderr, "invariant broken: %s\n", what);
    std::abort();
}

} // namespace yandrel::fuzz
