/*
 * Records each request the program makes of its window system and answers at once. With holdBoxes
 * set, each message box's follow-up waits in held_ until pressOk runs the oldest. Menus start as
 * the design enables them, and both timers start enabled at their design intervals.
 */
#include "support/FakeWebShell.h"

#include "app/MainDesign.h"

namespace yandrel::testing {

FakeWebShell::FakeWebShell()
{
    for (const auto& item : kMenuItems)
        menus[item.id] = item.enabledAtStart;
    timers[TimerId::tmrRefresh] = {kRefreshTimerDesignInterval, true};
    timers[TimerId::Timer1] = {kTimer1DesignInterval, true};
}

void FakeWebShell::show(const std::string& text, const std::string& title, MessageIcon icon,
                        std::function<void()> afterClose)
{
    messages.push_back({text, title, icon});
    // Runs before the follow-up, so a test can act while the box still counts as up.
    if (onMessage)
        onMessage(messages.back());
    if (holdBoxes) {
        held_.push_back(std::move(afterClose));
        return;
    }
    if (afterClose)
        afterClose();
}

bool FakeWebShell::pressOk()
{
    if (held_.empty())
        return false;
    // Taken out and erased before running, because the follow-up may show another box that appends
    // to held_.
    auto afterClose = std::move(held_.front());
    held_.erase(held_.begin());
    if (afterClose)
        afterClose();
    return true;
}

void FakeWebShell::show(WindowId window)
{
    shown.push_back(window);
    open.insert(window);
}

void FakeWebShell::close(WindowId window)
{
    closed.push_back(window);
    open.erase(window);
}

bool FakeWebShell::start(const std::filesystem::path& program, const std::vector<std::string>& arguments,
                         const std::filesystem::path& workingFolder)
{
    processStarts.push_back({program, arguments, workingFolder});
    // Recorded even when the test makes starting fail.
    return processesStart;
}

void FakeWebShell::setSize(int width, int height)
{
    widthTwips = width;
    heightTwips = height;
}

void FakeWebShell::close()
{
    ++closes;
    // Counted first, so closes includes a close whose handling throws.
    if (onClose)
        onClose();
}

std::vector<std::string> FakeWebShell::messageTexts() const
{
    std::vector<std::string> texts;
    for (const auto& m : messages)
        texts.push_back(m.text);
    return texts;
}

} // namespace yandrel::testing
