/*
 * Passes the re-query command to the plan that the session's Plan names; any text other than "A",
 * "B" or "C" does nothing.
 */
#include "query/QueryPlans.h"

namespace yandrel {

void QueryPlans::mReQuery_Click()
{
    const std::string& plan = ctx_.state.Plan;
    if (plan == "A")
        planA_.ReQuery();
    else if (plan == "B")
        planB_.ReQuery();
    else if (plan == "C")
        planC_.ReQuery();
}

} // namespace yandrel
