#pragma once

#include "browser/Shell.h"
#include "browser/TraceLog.h"

namespace yandrel {

// Records the auxiliary windows shown and closed ("window", "show" or "close", its name).
class TracingWindows final : public Windows {
public:
    TracingWindows(Windows& inner, TraceLog& trace) : inner_(inner), trace_(trace) {}

    void show(WindowId window) override;
    void close(WindowId window) override;

private:
    Windows& inner_;
    TraceLog& trace_;
};

} // namespace yandrel
