/*
 * Starts the test's own Xvfb server and reads the display number that Xvfb writes to its standard
 * output, which is sent to xvfb.display. The constructor throws when no number arrives.
 */
#include "e2e/VirtualDisplay.h"

#include <chrono>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "e2e/Waiting.h"

namespace yandrel::e2e {

VirtualDisplay::VirtualDisplay(const std::filesystem::path& folder)
{
    const std::filesystem::path number = folder / "xvfb.display";
    // -displayfd picks a free display and writes its number once the server accepts clients.
    server_ = std::make_unique<ChildProcess>(
        ChildProcess::Options{{"/usr/bin/Xvfb", "-displayfd", "1", "-screen", "0", "1280x960x24", "-nolisten", "tcp"},
                              {},
                              {},
                              number,
                              folder / "xvfb.log",
                              {}});
    // Waits up to 30 seconds, but stops early once the server has exited, so a failed start does
    // not use the whole limit.
    const bool ready = eventually(std::chrono::seconds(30), [&] {
        std::ifstream in(number);
        std::string line;
        // `!in.eof()` accepts a line only if its newline was written. For example, "99\n" gives
        // ":99", while a partly written "9" is skipped and read again on the next poll.
        if (std::getline(in, line) && !in.eof() && !line.empty()) {
            name_ = ":" + line;
            return true;
        }
        return !server_->running();
    });
    // `ready` is also true when the server exited, with `name_` still empty, so both are checked.
    if (!ready || name_.empty())
        throw std::runtime_error("Xvfb did not start (see " + (folder / "xvfb.log").string() + ")");
}

} // namespace yandrel::e2e
