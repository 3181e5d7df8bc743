#include "session/ResetViews.h"

#include "platform/StepGuard.h"

namespace yandrel {

void ResetViews(const MainContext& ctx)
{
    ctx.state.LoggedIn = false;
    runStep([&] { ctx.shell.menus.setEnabled(MenuId::mReQuery, false); });
    for (ViewId id : kWorkingViews)
        runStep([&] { ctx.view(id).navigate("about:blank"); });
}

} // namespace yandrel
