#include "session/AccountDialog.h"

#include "session/IgnoreErrors.h"
#include "store/Tables.h"

namespace yandrel {

AccountDialog::Boxes AccountDialog::load() const
{
    Boxes boxes;
    ignoreErrors([&] {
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
    ignoreErrors([&] {
        Database db = ctx_.store.service();
        tables::saveFirstAccount(db, {userName, password});
    });
    ignoreErrors([&] { ctx_.shell.windows.close(WindowId::frmLogin); });
}

void AccountDialog::cancel()
{
    ignoreErrors([&] { ctx_.shell.windows.close(WindowId::frmLogin); });
}

} // namespace yandrel
