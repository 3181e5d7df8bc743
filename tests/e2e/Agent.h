#pragma once

#include <string>
#include <sys/types.h>
#include <vector>

namespace yandrel::e2e {

// Window position and size on the screen, in pixels.
struct WindowBox {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};

// The agent's hands on one X display, through xdotool: finding a program's windows, giving
// one the keyboard focus, pressing keys, typing and clicking. There is no window manager on
// the test display, so a window gets the focus only when the agent gives it.
class Agent {
public:
    explicit Agent(std::string display) : display_(std::move(display)) {}

    // Ids of the visible windows of process `pid`, as xdotool lists them.
    std::vector<std::string> windows(pid_t pid) const;
    // The largest visible window of `pid` (its main window), or "" when it shows none.
    std::string mainWindow(pid_t pid) const;
    std::string windowName(const std::string& window) const;
    WindowBox box(const std::string& window) const;

    void focus(const std::string& window) const;
    // Key names as xdotool knows them: "F2", "Return", "Tab", "ctrl+a".
    void key(const std::string& keys) const;
    void type(const std::string& text) const;
    // A left click at a point of the screen.
    void click(int x, int y) const;

private:
    std::string run(const std::vector<std::string>& arguments, int* status = nullptr) const;

    std::string display_;
};

} // namespace yandrel::e2e
