#include "session/ResetViews.h"

#include "platform/StepGuard.h"

namespace yandrel {

void ResetViews(const MainContext& ctx)
{
    ctx.state.LoggedIn = false;
    runStep([&] { ctx.shell.menus.setEnabled(MenuId::mReQuery, false); });
    for (ViewId id : kWorkingViews)
        runStep([&] { ctx.view(id).navigate("about:blank"); });
    // A reset ends a running query: neither its blank page nor a pending tick may later bring
    // its answer in front of what the reset shows. Cleared after the navigations, which a
    // query page still holding a command would otherwise turn into a new query.
    ctx.state.Querying = false;
    ctx.state.FromCache = false;
    runStep([&] { ctx.shell.timers.setEnabled(TimerId::Timer1, false); });
}

} // namespace yandrel
