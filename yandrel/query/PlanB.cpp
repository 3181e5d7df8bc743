/*
 * Copies plan B answers from WBQueryB into a local page shown in WbshowB, and on F8 returns
 * WBQueryB to the query page.
 */
#include "query/PlanB.h"

#include "platform/StepGuard.h"
#include "query/LocalPages.h"
#include "query/RightClickScript.h"

namespace yandrel {

void PlanB::documentComplete(ViewId view, const std::string&)
{
    if (view != ViewId::WBQueryB)
        return;
    pages::showLocalResult(ctx_.view(ViewId::WBQueryB), ctx_.view(ViewId::WbshowB), std::string(RightClickScript),
                           ctx_.folder, ctx_.deployment);
}

void PlanB::ReQuery()
{
    // The address is built from the session's PlanServerURL on each call.
    runStep([&] { ctx_.view(ViewId::WBQueryB).navigate(ctx_.state.PlanServerURL + "/yandrel_queryb.asp"); });
    runStep([&] { ctx_.view(ViewId::WBQueryB).zOrder(0); });
}

} // namespace yandrel
