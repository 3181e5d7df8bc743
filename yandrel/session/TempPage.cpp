/*
 * Writes a page's lines to the shared temporary page file and shows it in a browser view, each
 * step under runStep, so a failed write ends the routine before any navigation.
 */
#include "session/TempPage.h"

#include "platform/StepGuard.h"
#include "platform/TextFile.h"

namespace yandrel {

std::string writeTempPage(const ProgramFolder& folder, const std::vector<std::string>& lines)
{
    const auto path = folder.path(kTempPage);
    textfile::writeLines(path, lines);
    return path.string();
}

bool showTempPage(const ProgramFolder& folder, BrowserView& view, const std::vector<std::string>& lines)
{
    std::string page;
    if (!runStep([&] { page = writeTempPage(folder, lines); }))
        return false;
    return runStep([&] { view.navigate(page); });
}

} // namespace yandrel
