#pragma once

#include <QString>

#include "browser/Shell.h"

class QWidget;

namespace yandrel::qt {

// Message boxes with an OK button only, window-modal over the main window, opened without a
// nested event loop (see MessageBoxes): a loop inside a Chromium callback holds Chromium's own
// work (a navigation asked for just before the box would start only after OK) while timer
// ticks still run inside the handler. The box's follow-up runs when it is closed.
class QtMessageBoxes final : public MessageBoxes {
public:
    // `defaultTitle` is the caption of a box that names none, the program's title.
    QtMessageBoxes(QWidget* parent, QString defaultTitle);

    void show(const std::string& text, const std::string& title, MessageIcon icon,
              std::function<void()> afterClose) override;
    bool confirm(const std::string& text) override;
    std::optional<std::string> prompt(const std::string& text, const std::string& value) override;

private:
    QWidget* parent_;
    QString defaultTitle_;
};

} // namespace yandrel::qt
