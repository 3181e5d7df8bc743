/*
 * Drives the updater's window through the agent. The constructor waits up to 60 s for a process
 * running `program` that has a main window on the display and keeps its pid and window.
 * pressButton, running and dismissMessage then act on that pid and window.
 */
#include "e2e/UpdaterWindow.h"

#include <algorithm>
#include <chrono>
#include <csignal>
#include <vector>

#include "e2e/ChildProcess.h"
#include "e2e/Waiting.h"

namespace yandrel::e2e {

namespace {

using namespace std::chrono_literals;

} // namespace

UpdaterWindow::UpdaterWindow(const Agent& agent, const std::filesystem::path& program) : agent_(agent)
{
    eventually(60s, [&] {
        const std::vector<pid_t> running = processesRunning(program);
        if (running.empty())
            return false;
        pid_ = running.front();
        window_ = agent_.mainWindow(pid_);
        return !window_.empty();
    });
}

void UpdaterWindow::pressButton(int index) const
{
    agent_.focus(window_);
    // The list fills the middle of the window.
    const WindowBox box = agent_.box(window_);
    // After the click in the list, index + 1 Tabs reach the button: index 0 takes one Tab, index 2
    // takes three; space then presses it.
    agent_.click(box.x + box.width / 2, box.y + box.height / 3);
    for (int i = 0; i <= index; ++i)
        agent_.key("Tab");
    agent_.key("space");
}

bool UpdaterWindow::running() const
{
    // Signal 0 only checks that the process still exists.
    return pid_ > 0 && kill(pid_, 0) == 0;
}

bool UpdaterWindow::dismissMessage() const
{
    std::string message;
    const bool shown = eventually(60s, [&] {
        // Any updater window other than its main one counts as the message; with several, the last
        // listed wins.
        for (const std::string& id : agent_.windows(pid_))
            if (id != window_)
                message = id;
        return !message.empty();
    });
    if (!shown)
        return false;
    agent_.focus(message);
    agent_.key("Return");
    return eventually(30s, [&] {
        const std::vector<std::string> shownNow = agent_.windows(pid_);
        return std::find(shownNow.begin(), shownNow.end(), message) == shownNow.end();
    });
}

} // namespace yandrel::e2e
