#pragma once

#include <array>
#include <memory>

#include "browser/BrowserView.h"
#include "browser/TracingBrowserView.h"

namespace yandrel {

// The ten views, each wrapped in a TracingBrowserView over the real one. The wrappers live
// as long as this object, so a handler may keep a reference to a view.
class TracingBrowserViews final : public BrowserViews {
public:
    TracingBrowserViews(BrowserViews& inner, TraceLog& trace);

    BrowserView& view(ViewId id) override;

private:
    std::array<std::unique_ptr<TracingBrowserView>, kAllViews.size()> views_;
};

} // namespace yandrel
