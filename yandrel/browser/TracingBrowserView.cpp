/*
 * Wraps one view and writes a trace line for each call that changes what is shown, passing every
 * call on to the real view.
 */
#include "browser/TracingBrowserView.h"

namespace yandrel {

TracingBrowserView::TracingBrowserView(BrowserView& inner, TraceLog& trace) : inner_(inner), trace_(trace) {}

void TracingBrowserView::navigate(const std::string& url)
{
    // Recorded first: the navigation can raise events of its own before it returns.
    trace_.write({"navigate", viewName(inner_.id()), url});
    inner_.navigate(url);
}

void TracingBrowserView::navigate2(const std::string& url)
{
    trace_.write({"navigate", viewName(inner_.id()), url});
    inner_.navigate2(url);
}

void TracingBrowserView::setFieldValue(const std::string& name, const std::string& value)
{
    // The line follows the inner call, so if setting the field throws, no line is written.
    inner_.setFieldValue(name, value);
    trace_.write({"field", viewName(inner_.id()), name, value});
}

void TracingBrowserView::zOrder(int position)
{
    // Position 0 is recorded as front; every other value, negative ones included, as back.
    trace_.write({position == 0 ? "front" : "back", viewName(inner_.id())});
    inner_.zOrder(position);
}

} // namespace yandrel
