/*
 * Keeps one factory and at most one open widget per window id. show() builds the widget on demand
 * and brings it forward, and close() forgets the widget before closing it, so the next show()
 * builds a new one.
 */
#include "qt/QtWindows.h"

namespace yandrel::qt {

void QtWindows::add(WindowId window, Factory make)
{
    windows_[window].make = std::move(make);
}

void QtWindows::show(WindowId window)
{
    auto it = windows_.find(window);
    if (it == windows_.end() || !it->second.make)
        return;
    Entry& entry = it->second;
    // A window that is no longer visible has been closed and is about to delete itself.
    if (!entry.open || !entry.open->isVisible()) {
        // The stale widget is deleted later rather than at once, since it may still be inside its
        // own close handling.
        if (entry.open)
            entry.open->deleteLater();
        entry.open = entry.make();
        if (!entry.open)
            return;
        // With WA_DeleteOnClose the window frees itself when closed, and the QPointer then reads
        // null.
        entry.open->setAttribute(Qt::WA_DeleteOnClose);
    }
    QWidget* w = entry.open;
    if (w->isMinimized())
        w->showNormal();
    else
        w->show();
    w->raise();
    w->activateWindow();
}

void QtWindows::close(WindowId window)
{
    auto it = windows_.find(window);
    if (it == windows_.end() || !it->second.open)
        return;
    QPointer<QWidget> w = it->second.open;
    // Cleared before close() so that a later show() builds afresh even while the closed widget
    // still exists.
    it->second.open.clear();
    w->close();
}

QWidget* QtWindows::window(WindowId window) const
{
    auto it = windows_.find(window);
    return it == windows_.end() ? nullptr : it->second.open.data();
}

} // namespace yandrel::qt
