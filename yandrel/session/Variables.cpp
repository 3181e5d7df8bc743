#include "session/Variables.h"

#include "session/IgnoreErrors.h"
#include "store/Tables.h"

namespace yandrel {

void ReadVariables(const MainContext& ctx)
{
    ignoreErrors([&] {
        Database db = ctx.store.service();
        SessionState& s = ctx.state;
        ignoreErrors([&] {
            if (const Field timeDiff = tables::readVariable(db, "TimeDiff"))
                s.TimeDiff = *timeDiff;
        });
        ignoreErrors([&] { s.AgentID = tables::readVariable(db, "AgentID").value_or(""); });
        ignoreErrors([&] { s.AgentAbout = tables::readVariable(db, "AgentAbout").value_or(""); });
    });
}

} // namespace yandrel
