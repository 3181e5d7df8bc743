#include "session/ResetViews.h"

#include "session/IgnoreErrors.h"

namespace yandrel {

void ResetViews(const MainContext& ctx)
{
    ctx.state.LoggedIn = false;
    ignoreErrors([&] { ctx.shell.menus.setEnabled(MenuId::mReQuery, false); });
    for (ViewId id : kWorkingViews)
        ignoreErrors([&] { ctx.view(id).navigate("about:blank"); });
}

} // namespace yandrel
