#pragma once

#include "session/MainContext.h"

namespace yandrel {

// Ends the local session: LoggedIn false, mReQuery disabled, and a blank page loaded into the
// nine working views, which abandons any load still under way in them. WbRefresh is left
// alone and no view is brought to the front. Each step's failure is skipped.
void ResetViews(const MainContext& ctx);

} // namespace yandrel
