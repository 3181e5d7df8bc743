#pragma once

#include "browser/Shell.h"

namespace yandrel::qt {

class MainFrame;

// The menus, status line and window commands the behaviour uses, carried out on the frame.
class FrameShell final : public Menus, public StatusLine, public MainWindow {
public:
    explicit FrameShell(MainFrame& frame) : frame_(frame) {}

    void setEnabled(MenuId menu, bool enabled) override;
    void setStatus(const std::string& text) override;
    void setAnswerAge(const std::string& text) override;
    void setSize(int widthTwips, int heightTwips) override;
    void close() override;
    void quit() override;

private:
    MainFrame& frame_;
};

} // namespace yandrel::qt
