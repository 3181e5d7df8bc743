#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "browser/Shell.h"

namespace yandrel::testing {

// The window system around the fake web: records every message box, window, menu state,
// status text, timer setting and program start, and answers as the agent would (OK to every
// box, at once). With `holdBoxes` set a box stays up until the test presses OK (pressOk), so
// ticks and page events can come while it is up, as they do in the program. The main window's size and its close or
// quit are recorded too; `onClose` runs the window's close handling when the program closes its own window.
class FakeWebShell final : public MessageBoxes,
                           public Windows,
                           public Menus,
                           public StatusLine,
                           public Timers,
                           public Processes,
                           public MainWindow {
public:
    struct Message {
        std::string text;
        std::string title;
        MessageIcon icon = MessageIcon::None;
    };
    struct ProcessStart {
        std::filesystem::path program;
        std::vector<std::string> arguments;
        std::filesystem::path workingFolder;
    };
    struct Timer {
        int interval = 0;
        bool enabled = true;
    };

    FakeWebShell();

    Shell shell() { return Shell{*this, *this, *this, *this, *this, *this, *this}; }

    // MessageBoxes
    void show(const std::string& text, const std::string& title, MessageIcon icon,
              std::function<void()> afterClose) override;
    bool confirm(const std::string& text) override
    {
        messages.push_back({text, {}, MessageIcon::None});
        return true;
    }
    std::optional<std::string> prompt(const std::string& text, const std::string& value) override
    {
        messages.push_back({text, {}, MessageIcon::None});
        return value;
    }
    // Windows
    void show(WindowId window) override;
    void close(WindowId window) override;
    // Menus
    void setEnabled(MenuId menu, bool enabled) override { menus[menu] = enabled; }
    // StatusLine
    void setStatus(const std::string& text) override { statuses.push_back(text); }
    // Timers
    void setInterval(TimerId timer, int milliseconds) override { timers[timer].interval = milliseconds; }
    void setEnabled(TimerId timer, bool enabled) override { timers[timer].enabled = enabled; }
    // Processes
    bool start(const std::filesystem::path& program, const std::vector<std::string>& arguments,
               const std::filesystem::path& workingFolder) override;
    // MainWindow
    void setSize(int widthTwips, int heightTwips) override;
    void close() override;
    void quit() override { ++quits; }

    // The agent presses OK on the oldest box still up; false when none is up.
    bool pressOk();
    size_t boxesUp() const { return held_.size(); }

    // The message texts shown, in order.
    std::vector<std::string> messageTexts() const;
    // The status text now showing ("完成" at start).
    std::string status() const { return statuses.empty() ? "完成" : statuses.back(); }
    bool isOpen(WindowId window) const { return open.count(window) != 0; }

    std::vector<Message> messages;
    std::function<void(const Message&)> onMessage; // runs while the box is up
    std::vector<WindowId> shown;                   // every show, in order
    std::vector<WindowId> closed;                  // every close, in order
    std::set<WindowId> open;
    std::map<MenuId, bool> menus;
    std::vector<std::string> statuses;
    std::map<TimerId, Timer> timers;
    bool processesStart = true; // what start() answers
    std::vector<ProcessStart> processStarts;
    int widthTwips = 0;
    int heightTwips = 0;
    int closes = 0;
    int quits = 0;
    std::function<void()> onClose;
    bool holdBoxes = false;

private:
    std::vector<std::function<void()>> held_; // follow-ups of the boxes still up, oldest first
};

} // namespace yandrel::testing
