#pragma once

#include <filesystem>
#include <memory>

#include "platform/Clock.h"
#include "platform/Deployment.h"
#include "platform/ProgramFolder.h"
#include "qt/FrameShell.h"
#include "qt/NavigationGuard.h"
#include "qt/QtMessageBoxes.h"
#include "qt/QtProcesses.h"
#include "qt/QtTimers.h"
#include "qt/QtWindows.h"

class QWebEngineProfile;

namespace yandrel {
class FrmMain;
class ShellTrace;
} // namespace yandrel

namespace yandrel::qt {

class CommandField;
class MainFrame;
class QtBrowserViews;

// The running program's window side, put together: the main window with its ten views on one
// browser profile, the timers, message boxes and auxiliary windows, all handed to the main
// window's behaviour (FrmMain), and every event of the window passed to it.
class YandrelShell {
public:
    // A non-empty `traceFile` records what the agent sees there (ShellTrace).
    YandrelShell(const ProgramFolder& folder, const Clock& clock, const Deployment& deployment,
                 const std::filesystem::path& traceFile = {});
    ~YandrelShell();
    YandrelShell(const YandrelShell&) = delete;
    YandrelShell& operator=(const YandrelShell&) = delete;

    // Start-up, then the window shows.
    void start();

    MainFrame& frame() const { return *frame_; }
    QtBrowserViews& views() const { return *views_; }
    FrmMain& main() const { return *main_; }
    QtWindows& windows() { return windows_; }
    QtTimers& timers() { return *timers_; }

private:
    void buildWindow();
    void addWindows();

    ProgramFolder folder_;
    // Declared first so it goes last: the pages on it must be gone before it.
    std::unique_ptr<QWebEngineProfile> profile_;
    NavigationGuard guard_;
    std::unique_ptr<MainFrame> frame_;
    std::unique_ptr<QtBrowserViews> views_;
    std::unique_ptr<FrameShell> frameShell_;
    std::unique_ptr<QtMessageBoxes> messages_;
    std::unique_ptr<QtTimers> timers_;
    QtWindows windows_;
    QtProcesses processes_;
    std::unique_ptr<ShellTrace> trace_;
    std::unique_ptr<FrmMain> main_;
    std::unique_ptr<CommandField> commandField_;
};

} // namespace yandrel::qt
