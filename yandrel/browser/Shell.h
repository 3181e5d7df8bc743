#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace yandrel {

// What the handlers ask of the window system, beside the browser views. The Qt shell
// implements these; tests record them.

enum class MessageIcon { None, Information, Warning, Critical };

// A message box with an OK button, modal to the main window.
//
// The rule for every handler: show() returns at once, without waiting for the agent and
// without running a nested event loop; what the handler does once the agent has pressed OK
// goes into `afterClose`, which runs then (never inside show). So no handler ever runs inside
// another: timer ticks and page events that come while a box is up run as ordinary events,
// and navigations asked for before or while a box is up start at once. A handler that leaves
// work for `afterClose` must expect the world to have moved on when it runs.
//
// A page script's alert, confirm and prompt are boxes of the program too: they carry its
// title, never the page's address. The page waits for those (confirm and prompt answer it).
class MessageBoxes {
public:
    virtual ~MessageBoxes() = default;
    virtual void show(const std::string& text, const std::string& title = {}, MessageIcon icon = MessageIcon::None,
                      std::function<void()> afterClose = {}) = 0;
    // A page's confirm(): true when the agent pressed OK.
    virtual bool confirm(const std::string& text) = 0;
    // A page's prompt(): the text the agent left in the field, or nothing when cancelled.
    virtual std::optional<std::string> prompt(const std::string& text, const std::string& value) = 0;
};

// The auxiliary windows; each exists once and is shown modeless.
enum class WindowId { frmLogin, frmFlight, frmSetting, frmHelp, frmAbout };

class Windows {
public:
    virtual ~Windows() = default;
    // Shows the window, or brings the open one forward.
    virtual void show(WindowId window) = 0;
    virtual void close(WindowId window) = 0;
};

enum class MenuId {
    mlogin,
    mReset,
    mQuit,
    mReQuery,
    mAccount,
    mFlight,
    mLoginServer,
    smOnlineUpdate,
    mCmdHelp,
    mCityCode,
    mAbout
};

class Menus {
public:
    virtual ~Menus() = default;
    virtual void setEnabled(MenuId menu, bool enabled) = 0;
};

// Label2 of the status line.
class StatusLine {
public:
    virtual ~StatusLine() = default;
    virtual void setStatus(const std::string& text) = 0;
};

enum class TimerId { tmrRefresh, Timer1 };

class Timers {
public:
    virtual ~Timers() = default;
    virtual void setInterval(TimerId timer, int milliseconds) = 0;
    virtual void setEnabled(TimerId timer, bool enabled) = 0;
};

// Starting another program from a command line.
class Processes {
public:
    virtual ~Processes() = default;
    // Starts `program` with `arguments` in `workingFolder`, detached; false when it cannot start.
    virtual bool start(const std::filesystem::path& program, const std::vector<std::string>& arguments,
                       const std::filesystem::path& workingFolder) = 0;
};

class MainWindow {
public:
    virtual ~MainWindow() = default;
    // Outer size of the main window in twips.
    virtual void setSize(int widthTwips, int heightTwips) = 0;
    // The ordinary close: the window's close handling runs, then the program ends.
    virtual void close() = 0;
    // Ends the program at once, without the close handling.
    virtual void quit() = 0;
};

// Everything above, handed to the main window's behaviour at construction.
struct Shell {
    MessageBoxes& messages;
    Windows& windows;
    Menus& menus;
    StatusLine& status;
    Timers& timers;
    Processes& processes;
    MainWindow& mainWindow;
};

} // namespace yandrel
