#pragma once

#include <string>

#include "browser/ViewId.h"

namespace yandrel {

// What BeforeNavigate2 carries: the address being opened, the form data being posted (empty
// for a plain navigation) and the cancel flag a handler may set to stop the navigation.
struct NavigateRequest {
    std::string url;
    std::string postData;
    std::string headers;
    std::string targetFrame;
    int flags = 0;
    bool cancel = false;
};

// The five events a browser view reports to the main window, each with the view that raised
// it. The main window implements this; the shell and the test browser call it.
class BrowserEvents {
public:
    virtual ~BrowserEvents() = default;
    virtual void downloadBegin(ViewId view) = 0;
    virtual void downloadComplete(ViewId view) = 0;
    virtual void titleChange(ViewId view, const std::string& title) = 0;
    virtual void beforeNavigate2(ViewId view, NavigateRequest& request) = 0;
    virtual void documentComplete(ViewId view, const std::string& url) = 0;
};

} // namespace yandrel
