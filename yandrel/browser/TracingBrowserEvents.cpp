#include "browser/TracingBrowserEvents.h"

#include <exception>

namespace yandrel {

TracingBrowserEvents::TracingBrowserEvents(BrowserViews& views, TraceLog& trace, BrowserEvents& target)
    : views_(views), trace_(trace), target_(target)
{
}

std::string TracingBrowserEvents::titleOf(ViewId view) const
{
    try {
        return views_.view(view).title();
    } catch (const std::exception&) {
        return {}; // no document: recorded as an empty title
    }
}

void TracingBrowserEvents::titleChange(ViewId view, const std::string& title)
{
    trace_.write({"title", viewName(view), titleOf(view)});
    target_.titleChange(view, title);
}

void TracingBrowserEvents::documentComplete(ViewId view, const std::string& url)
{
    std::string location;
    try {
        location = views_.view(view).locationURL();
    } catch (const std::exception&) {
        location = url;
    }
    // Recorded before the handlers run, so the page comes before whatever they do about it.
    trace_.write({"complete", viewName(view), location, titleOf(view)});
    target_.documentComplete(view, url);
}

} // namespace yandrel
