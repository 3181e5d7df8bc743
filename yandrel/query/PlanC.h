#pragma once

#include <string>

#include "browser/ViewEventHandler.h"
#include "convert/FilterC.h"
#include "session/MainContext.h"

namespace yandrel {

// Plan C: the agent queries in WbQueryC on the plan server's page, always entered through the
// alternative home page (title "darereruvi"); answers under that title are filtered into a
// local page shown in WBShowC. While a page loads, the waiting page in wbTemp is in front.
// An empty title means the remote side has logged the agent out: the home page is loaded
// again and leads back to the query page.
class PlanC final : public ViewEventHandler {
public:
    static constexpr const char* kQueryPageTitle = "恒岚软件方案C";
    static constexpr const char* kHomeTitle = "darereruvi";

    explicit PlanC(const MainContext& ctx) : ctx_(ctx), filter_(ctx.store, ctx.folder) {}

    void beforeNavigate2(ViewId view, NavigateRequest& request) override;
    void titleChange(ViewId view, const std::string& title) override;
    void documentComplete(ViewId view, const std::string& url) override;

    void WbQueryC_Session_Out();
    // F8: back to the plan server's query page.
    void ReQuery();

private:
    void showWaiting();
    std::string queryPageUrl() const { return ctx_.state.PlanServerURL + "/yandrel_queryc_new.asp"; }

    const MainContext& ctx_;
    FilterC filter_;
};

} // namespace yandrel
