/*
 * Forwards each shell call to MainFrame, converting the behaviour's std::string texts to QString
 * as UTF-8 on the way.
 */
#include "qt/FrameShell.h"

#include "qt/MainFrame.h"

namespace yandrel::qt {

void FrameShell::setEnabled(MenuId menu, bool enabled)
{
    frame_.setMenuEnabled(menu, enabled);
}

void FrameShell::setStatus(const std::string& text)
{
    frame_.setStatusText(QString::fromStdString(text));
}

void FrameShell::setAnswerAge(const std::string& text)
{
    frame_.setAnswerAge(QString::fromStdString(text));
}

void FrameShell::setSize(int widthTwips, int heightTwips)
{
    frame_.setOuterSize(widthTwips, heightTwips);
}

void FrameShell::close()
{
    frame_.closeOrdinary();
}

void FrameShell::quit()
{
    frame_.quitNow();
}

} // namespace yandrel::qt
