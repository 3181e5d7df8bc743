#pragma once

#include <string>
#include <vector>

#include "browser/BrowserView.h"
#include "platform/ProgramFolder.h"

namespace yandrel {

// The waiting page ("正在查询中"), shown while a query or a plan's entry page loads.
const std::vector<std::string>& waitPageLines();

// Writes the waiting page to YD_Temp.htm, navigates `view` to it and brings the view to the
// front. A failing step ends the routine: the RuntimeError passes to the caller.
void ShowWaitPage(BrowserView& view, const ProgramFolder& folder);

} // namespace yandrel
