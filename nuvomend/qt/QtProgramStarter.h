#pragma once

#include "nuvomend/ProgramStarter.h"

// Starts a program detached from the updater, so it keeps running after the updater ends.
class QtProgramStarter final : public nuvomend::ProgramStarter {
public:
    std::optional<std::string> start(const std::string& program, const std::filesystem::path& workingFolder) override;
};
