#pragma once

#include "session/MainContext.h"

namespace yandrel {

// Start-up: TimeDiff, AgentID and AgentAbout from table Variable, on one connection. A missing
// row leaves its value as it was. An empty stored TimeDiff also leaves it as it was, so the
// cache freshness never becomes a text that is not a number of minutes.
void ReadVariables(const MainContext& ctx);

} // namespace yandrel
