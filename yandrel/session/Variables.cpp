/*
 * Reads three start-up settings into the session state over one service connection, each read in
 * its own nested runStep so that one failing read does not stop the others.
 */
#include "session/Variables.h"

#include "platform/StepGuard.h"
#include "store/Tables.h"

namespace yandrel {

void ReadVariables(const MainContext& ctx)
{
    runStep([&] {
        Database db = ctx.store.service();
        SessionState& s = ctx.state;
        runStep([&] {
            if (const Field timeDiff = tables::readVariable(db, "TimeDiff"))
                s.TimeDiff = *timeDiff;
        });
        // A null or empty content becomes an empty text here, unlike TimeDiff, which keeps its old
        // value.
        runStep([&] { s.AgentID = tables::readVariable(db, "AgentID").value_or(""); });
        runStep([&] { s.AgentAbout = tables::readVariable(db, "AgentAbout").value_or(""); });
    });
}

} // namespace yandrel
