/*
 * Wraps the views and the shell's message boxes, windows, processes and status line in tracing
 * wrappers that all write to one shared log.
 */
#include "browser/ShellTrace.h"

namespace yandrel {

// log_ is declared first, so it is built before every wrapper that is given it.
ShellTrace::ShellTrace(const std::filesystem::path& file, BrowserViews& views, const Shell& shell)
    : log_(file), views_(views, log_), messages_(shell.messages, log_), windows_(shell.windows, log_),
      processes_(shell.processes, log_), status_(shell.status, log_), inner_(shell)
{
}

Shell ShellTrace::shell()
{
    return Shell{messages_, windows_, inner_.menus, status_, inner_.timers, processes_, inner_.mainWindow};
}

BrowserEvents& ShellTrace::events(BrowserEvents& target)
{
    events_ = std::make_unique<TracingBrowserEvents>(views_, log_, target);
    return *events_;
}

} // namespace yandrel
