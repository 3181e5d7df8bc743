/*
 * Starts a program through the inner processes, then records the outcome and the command line.
 */
#include "browser/TracingProcesses.h"

namespace yandrel {

bool TracingProcesses::start(const std::filesystem::path& program, const std::vector<std::string>& arguments,
                             const std::filesystem::path& workingFolder)
{
    // Started first, because the line reports whether the start worked.
    const bool started = inner_.start(program, arguments, workingFolder);
    std::vector<std::string> fields = {"start", started ? "started" : "failed", program.string()};
    fields.insert(fields.end(), arguments.begin(), arguments.end());
    trace_.write(fields);
    return started;
}

} // namespace yandrel
