#pragma once

#include <QPointer>
#include <QWidget>
#include <functional>
#include <map>

#include "browser/Shell.h"

namespace yandrel::qt {

// The auxiliary windows, shown modeless. Each exists once: showing an open window brings it
// forward as it is; a closed window is destroyed and built afresh the next time it is shown,
// so it loads its data again.
class QtWindows final : public Windows {
public:
    using Factory = std::function<QWidget*()>;

    void add(WindowId window, Factory make);

    void show(WindowId window) override;
    void close(WindowId window) override;

    // The open window, or nullptr.
    QWidget* window(WindowId window) const;

private:
    struct Entry {
        Factory make;
        QPointer<QWidget> open;
    };
    std::map<WindowId, Entry> windows_;
};

} // namespace yandrel::qt
