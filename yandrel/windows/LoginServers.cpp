/*
 * Reads and changes the selected row of table LoginServer. Each routine runs its work inside
 * runStep and returns its fallback value when that step does not finish.
 */
#include "windows/LoginServers.h"

#include <algorithm>

#include "platform/RuntimeError.h"
#include "platform/StepGuard.h"
#include "store/Tables.h"

namespace yandrel {

bool SelectLoginServer(const Store& store, SessionState& state, std::int16_t No)
{
    std::string host;
    const bool written = runStep([&] {
        Database db = store.reference();
        const auto rows = tables::loginServers(db);
        // The Id is looked up before anything is written, so an unknown Id throws with the table
        // untouched.
        const auto chosen = std::find_if(rows.begin(), rows.end(), [&](const auto& r) { return r.id == No; });
        if (chosen == rows.end())
            throw RuntimeError("no login server with id " + std::to_string(No));
        tables::selectLoginServer(db, No);
        host = chosen->loginServer;
    });
    // ServiceHost follows the table only when the step finished.
    if (written)
        state.ServiceHost = host;
    return written;
}

std::string GetLoginServerHost(const Store& store)
{
    std::string host;
    runStep([&] {
        Database db = store.reference();
        host = tables::selectedLoginServer(db).value_or("");
    });
    return host;
}

std::int16_t GetSelectedLoginServer(const Store& store, std::string& host)
{
    std::int16_t id = -1;
    runStep([&] {
        Database db = store.reference();
        for (const auto& row : tables::loginServers(db)) {
            if (row.selected) {
                host = row.loginServer;
                id = static_cast<std::int16_t>(row.id);
                // This return leaves only the lambda, stopping at the first selected row.
                return;
            }
        }
    });
    return id;
}

} // namespace yandrel
