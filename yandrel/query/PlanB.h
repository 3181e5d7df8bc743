#pragma once

#include <string>

#include "browser/ViewEventHandler.h"
#include "session/MainContext.h"

namespace yandrel {

// Plan B: the agent queries in WBQueryB on the plan server's page; every result or error page
// that loads there is copied into a local page and shown in WbshowB.
class PlanB final : public ViewEventHandler {
public:
    explicit PlanB(const MainContext& ctx) : ctx_(ctx) {}

    void documentComplete(ViewId view, const std::string& url) override;
    // F8: back to the plan server's query page.
    void ReQuery();

private:
    const MainContext& ctx_;
};

} // namespace yandrel
