#pragma once

#include "session/MainContext.h"

namespace yandrel {

// Start-up: copies User and Pass of the first Account row into the session. An empty table or
// an unreadable database leaves both as they are.
void ReadAccount(const MainContext& ctx);

} // namespace yandrel
