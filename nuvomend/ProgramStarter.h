#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace nuvomend {

// Starts another program, detached, in a normal window.
class ProgramStarter {
public:
    virtual ~ProgramStarter() = default;
    // `program` is a path, or a bare name the platform looks up on its search path. Returns
    // the reason when it cannot be started.
    virtual std::optional<std::string> start(const std::string& program,
                                             const std::filesystem::path& workingFolder) = 0;
};

} // namespace nuvomend
