/*
 * Builds one QtBrowserView per entry of kAllViews, placing each at the array slot of its id's
 * numeric value; view() and qtView() read the same slot, and the two setters pass the same pointer
 * to every view.
 */
#include "qt/QtBrowserViews.h"

#include "qt/QtBrowserView.h"

namespace yandrel::qt {

QtBrowserViews::QtBrowserViews(QWebEngineProfile* profile, NavigationGuard& guard, const Twips& twips, QWidget* parent)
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
