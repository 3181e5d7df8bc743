#pragma once

#include "browser/Shell.h"
#include "browser/TraceLog.h"

namespace yandrel {

// Records each program started ("start", "started" or "failed", the program, then one field per
// argument).
class TracingProcesses final : public Processes {
public:
    TracingProcesses(Processes& inner, TraceLog& trace) : inner_(inner), trace_(trace) {}

    bool start(const std::filesystem::path& program, const std::vector<std::string>& arguments,
               const std::filesystem::path& workingFolder) override;

private:
    Processes& inner_;
    TraceLog& trace_;
};

} // namespace yandrel
