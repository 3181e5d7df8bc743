#pragma once

#include <filesystem>
#include <memory>

#include "browser/BrowserEvents.h"
#include "browser/Shell.h"
#include "browser/TraceLog.h"
#include "browser/TracingBrowserEvents.h"
#include "browser/TracingBrowserViews.h"
#include "browser/TracingMessageBoxes.h"
#include "browser/TracingProcesses.h"
#include "browser/TracingStatusLine.h"
#include "browser/TracingWindows.h"

namespace yandrel {

// The opt-in trace of a running program: wraps the views and the parts of the shell that
// show the agent something (message boxes, windows, started programs) so that each is
// recorded in one file, and records the views' events on their way to the main window.
// The shell hands the main window views() and shell() instead of its own and passes the
// views' events to events(); this object must outlive the main window.
class ShellTrace {
public:
    ShellTrace(const std::filesystem::path& file, BrowserViews& views, const Shell& shell);

    BrowserViews& views() { return views_; }
    Shell shell();
    // The recording side of the views' events, passing each on to `target`.
    BrowserEvents& events(BrowserEvents& target);

private:
    TraceLog log_;
    TracingBrowserViews views_;
    TracingMessageBoxes messages_;
    TracingWindows windows_;
    TracingProcesses processes_;
    TracingStatusLine status_;
    Shell inner_;
    std::unique_ptr<TracingBrowserEvents> events_;
};

} // namespace yandrel
