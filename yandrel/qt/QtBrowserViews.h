#pragma once

#include <array>

#include "browser/BrowserEvents.h"
#include "browser/BrowserView.h"
#include "browser/Shell.h"

class QWebEngineProfile;
class QWidget;

namespace yandrel::qt {

class NavigationGuard;
class QtBrowserView;
class Twips;

// The ten views of the main window, all children of one client widget and all on one
// shared profile. The views are Qt children of `parent` and live as long as it does.
class QtBrowserViews final : public BrowserViews {
public:
    QtBrowserViews(QWebEngineProfile* profile, NavigationGuard& guard, const Twips& twips, QWidget* parent);

    BrowserView& view(ViewId id) override;
    QtBrowserView& qtView(ViewId id) const;

    // Where every view reports its events (the main window's handlers).
    void setEvents(BrowserEvents* events);
    void setScriptDialogs(MessageBoxes* boxes);

private:
    std::array<QtBrowserView*, kAllViews.size()> views_{};
};

} // namespace yandrel::qt
