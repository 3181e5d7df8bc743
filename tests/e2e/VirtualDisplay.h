#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "e2e/ChildProcess.h"

namespace yandrel::e2e {

// An X server of the test's own (Xvfb, 1280x960, 24 bits) on the first free display number.
class VirtualDisplay {
public:
    // `folder` receives the server's output files.
    explicit VirtualDisplay(const std::filesystem::path& folder);

    // ":N", the value of DISPLAY for the programs shown on it.
    const std::string& name() const { return name_; }

private:
    std::unique_ptr<ChildProcess> server_;
    std::string name_;
};

} // namespace yandrel::e2e
