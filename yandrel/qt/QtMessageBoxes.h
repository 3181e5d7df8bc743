#pragma once

#include <QString>

#include "browser/Shell.h"

class QWidget;

namespace yandrel::qt {

class NavigationGuard;

// Message boxes with an OK button only, over the main window. A box shown while Chromium is
// asking a view about a navigation cannot wait there (a nested event loop at that point was
// seen never to return): it is shown at once but does not block, and the handler goes on.
class QtMessageBoxes final : public MessageBoxes {
public:
    // `defaultTitle` is the caption of a box that names none, the program's title.
    QtMessageBoxes(QWidget* parent, const NavigationGuard& guard, QString defaultTitle);

    void show(const std::string& text, const std::string& title, MessageIcon icon) override;
    bool confirm(const std::string& text) override;
    std::optional<std::string> prompt(const std::string& text, const std::string& value) override;

private:
    QWidget* parent_;
    const NavigationGuard& guard_;
    QString defaultTitle_;
};

} // namespace yandrel::qt
