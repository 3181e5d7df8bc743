/*
 * Copies the first Account row's user and password into the session state, with the whole database
 * read run as one runStep.
 */
#include "session/Account.h"

#include "platform/StepGuard.h"
#include "store/Tables.h"

namespace yandrel {

void ReadAccount(const MainContext& ctx)
{
    runStep([&] {
        Database db = ctx.store.service();
        if (const auto account = tables::readFirstAccount(db)) {
            ctx.state.User = account->user;
            ctx.state.Pass = account->pass;
        }
    });
}

} // namespace yandrel
