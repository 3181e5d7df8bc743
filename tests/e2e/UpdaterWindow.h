#pragma once

#include <filesystem>
#include <string>
#include <sys/types.h>

#include "e2e/Agent.h"

namespace yandrel::e2e {

// Nuvomend's window as the agent works it with the keyboard: a click into the download list
// gives the window the focus at a known place, and Tab moves on to the buttons in their order
// (下载更新文件, 更新, 关闭, 帮助).
class UpdaterWindow {
public:
    // Waits for the updater whose program file is `program` to show its window.
    UpdaterWindow(const Agent& agent, const std::filesystem::path& program);

    bool found() const { return !window_.empty(); }
    void download() const { pressButton(0); }
    void update() const { pressButton(1); }
    // 关闭: starts the program again and ends the updater.
    void close() const { pressButton(2); }
    bool running() const;
    // Waits for the updater's message box and closes it with Enter.
    bool dismissMessage() const;

private:
    void pressButton(int index) const;

    const Agent& agent_;
    pid_t pid_ = -1;
    std::string window_;
};

} // namespace yandrel::e2e
