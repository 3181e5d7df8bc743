/*
 * Drives plan C's views from browser events. While the agent is logged in, a navigation or a
 * non-query title in WbQueryC shows the waiting page in wbTemp. A completed home page either leads
 * on to the query page or is filtered into WBShowC. A blank title reloads the home page and sets
 * HomeEntryPending, so the next completed home page goes to the query page.
 */
#include "query/PlanC.h"

#include "platform/StepGuard.h"
#include "platform/Text.h"
#include "query/RightClickScript.h"
#include "query/LocalPages.h"

namespace yandrel {

void PlanC::showWaiting()
{
    runStep([&] { ctx_.view(ViewId::WbQueryC).zOrder(1); });
    runStep([&] { pages::showWaitPage(ctx_.view(ViewId::wbTemp), ctx_.folder); });
}

void PlanC::beforeNavigate2(ViewId view, NavigateRequest&)
{
    if (view == ViewId::WbQueryC && ctx_.state.LoggedIn)
        showWaiting();
}

void PlanC::titleChange(ViewId view, const std::string&)
{
    if (view != ViewId::WbQueryC)
        return;
    BrowserView& query = ctx_.view(ViewId::WbQueryC);
    std::string title;
    runStep([&] { title = query.title(); });
    // The query page comes to the front whether or not the agent is logged in.
    if (title == kQueryPageTitle)
        runStep([&] { query.zOrder(0); });
    else if (ctx_.state.LoggedIn)
        showWaiting();
}

void PlanC::documentComplete(ViewId view, const std::string&)
{
    SessionState& s = ctx_.state;
    if (!s.LoggedIn)
        return;
    if (view == ViewId::WBShowC) {
        runStep([&] { ctx_.view(ViewId::WBShowC).zOrder(0); });
        return;
    }
    if (view != ViewId::WbQueryC)
        return;
    BrowserView& query = ctx_.view(ViewId::WbQueryC);
    std::string title;
    if (!runStep([&] { title = query.title(); }))
        return; // a page whose title cannot be read is left as it is
    if (s.HomeEntryPending && title == kHomeTitle) {
        runStep([&] { query.navigate2(queryPageUrl()); });
        runStep([&] { query.zOrder(0); });
        // The flag is cleared even when the navigation or reordering step fails, so only one home
        // page is ever redirected per logout.
        s.HomeEntryPending = false;
    } else if (title == kHomeTitle) {
        filter_.FilterPage(query, ctx_.view(ViewId::WBShowC), RightClickScript);
    } else if (trimBlanks(title).empty()) {
        WbQueryC_Session_Out();
    }
}

void PlanC::WbQueryC_Session_Out()
{
    runStep([&] { ctx_.view(ViewId::WbQueryC).navigate2(ctx_.deployment.planCHome); });
    ctx_.state.HomeEntryPending = true;
}

void PlanC::ReQuery()
{
    runStep([&] { ctx_.view(ViewId::WbQueryC).navigate(queryPageUrl()); });
    runStep([&] { ctx_.view(ViewId::WbQueryC).zOrder(0); });
}

} // namespace yandrel
