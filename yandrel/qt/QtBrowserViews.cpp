#include "qt/QtBrowserViews.h"

#include <QWidget>

#include "qt/QtBrowserView.h"

namespace yandrel::qt {

QtBrowserViews::QtBrowserViews(QWebEngineProfile* profile, NavigationGuard& guard, const Twips& twips, QWidget* parent)
    : parent_(parent)
{
    for (ViewId id : kAllViews)
        views_[static_cast<size_t>(id)] = new QtBrowserView(id, profile, guard, twips, parent);
}

BrowserView& QtBrowserViews::view(ViewId id)
{
    return qtView(id);
}

QtBrowserView& QtBrowserViews::qtView(ViewId id) const
{
    return *views_[static_cast<size_t>(id)];
}

ViewId QtBrowserViews::front() const
{
    // A parent lists its child widgets from the bottom of the stack to the top.
    const QObjectList& stack = parent_->children();
    for (auto it = stack.rbegin(); it != stack.rend(); ++it) {
        for (ViewId id : kAllViews)
            if (qtView(id).widget() == *it)
                return id;
    }
    return ViewId::wbLogin;
}

void QtBrowserViews::setEvents(BrowserEvents* events)
{
    for (auto* v : views_)
        v->setEvents(events);
}

void QtBrowserViews::setScriptDialogs(MessageBoxes* boxes)
{
    for (auto* v : views_)
        v->setScriptDialogs(boxes);
}

} // namespace yandrel::qt
