/*
 * Loads, saves and closes the account dialog, with each database or window action in its own
 * runStep. The session state is set before the save step, so the typed account is current whatever
 * that step does.
 */
#include "session/AccountDialog.h"

#include "platform/StepGuard.h"
#include "store/Tables.h"

namespace yandrel {

AccountDialog::Boxes AccountDialog::load() const
{
    Boxes boxes;
    runStep([&] {
        Database db = ctx_.store.service();
        if (const auto account = tables::readFirstAccount(db))
            boxes = {account->user, account->pass};
    });
    return boxes;
}

void AccountDialog::ok(const std::string& userName, const std::string& password)
{
    ctx_.state.User = userName;
    ctx_.state.Pass = password;
    runStep([&] {
        Database db = ctx_.store.service();
        tables::saveFirstAccount(db, {userName, password});
    });
    // The window closes in a step of its own after the save, just as it does in cancel.
    runStep([&] { ctx_.shell.windows.close(WindowId::frmLogin); });
}

void AccountDialog::cancel()
{
    runStep([&] { ctx_.shell.windows.close(WindowId::frmLogin); });
}

} // namespace yandrel
