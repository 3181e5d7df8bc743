#pragma once

#include "browser/BrowserEvents.h"
#include "browser/BrowserView.h"
#include "browser/TraceLog.h"

namespace yandrel {

// Passes the views' events on to the main window after recording the ones that show the
// agent a page: a title change ("title", view, the document's title) and a finished page
// ("complete", view, the view's address, the document's title). Address and title are read
// from the view, as the handlers read them, not taken from the event.
class TracingBrowserEvents final : public BrowserEvents {
public:
    TracingBrowserEvents(BrowserViews& views, TraceLog& trace, BrowserEvents& target);

    void downloadBegin(ViewId view) override { target_.downloadBegin(view); }
    void downloadComplete(ViewId view) override { target_.downloadComplete(view); }
    void titleChange(ViewId view, const std::string& title) override;
    void beforeNavigate2(ViewId view, NavigateRequest& request) override { target_.beforeNavigate2(view, request); }
    void documentComplete(ViewId view, const std::string& url) override;

private:
    std::string titleOf(ViewId view) const;

    BrowserViews& views_;
    TraceLog& trace_;
    BrowserEvents& target_;
};

} // namespace yandrel
