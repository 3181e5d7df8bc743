#pragma once

#include "browser/Shell.h"

namespace yandrel::qt {

// Starts another program detached from this one, so it keeps running after Yandrel ends.
class QtProcesses final : public Processes {
public:
    bool start(const std::filesystem::path& program, const std::vector<std::string>& arguments,
               const std::filesystem::path& workingFolder) override;
};

} // namespace yandrel::qt
