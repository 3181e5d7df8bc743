/*
 * Wraps every view once, at construction, and returns the wrapper for an id.
 */
#include "browser/TracingBrowserViews.h"

namespace yandrel {

TracingBrowserViews::TracingBrowserViews(BrowserViews& inner, TraceLog& trace)
{
    for (ViewId id : kAllViews)
        views_[static_cast<size_t>(id)] = std::make_unique<TracingBrowserView>(inner.view(id), trace);
}

BrowserView& TracingBrowserViews::view(ViewId id)
{
    // at throws std::out_of_range for an id past the array.
    return *views_.at(static_cast<size_t>(id));
}

} // namespace yandrel
