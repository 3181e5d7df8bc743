/*
 * Holds the fixed lines of the waiting page and shows it by writing them through writeTempPage,
 * navigating the view to the written file and raising the view to the front.
 */
#include "session/WaitPage.h"

#include "session/TempPage.h"

namespace yandrel {

const std::vector<std::string>& waitPageLines()
{
    // Built once, on the first call, and shared by every later caller.
    static const std::vector<std::string> lines = {
        "<html>",
        "<head><title>正在查询中</title></head>",
        "<body>",
        "<p align=center>正在查询中，请稍后...<br>",
        "<marquee direction=right width=300>",
        ">>>>>>>>>>>>>>>>>>>>>",
        "</marquee></p>",
        "</body>",
        "</html>",
    };
    return lines;
}

void ShowWaitPage(BrowserView& view, const ProgramFolder& folder)
{
    view.navigate(writeTempPage(folder, waitPageLines()));
    view.zOrder(0);
}

} // namespace yandrel
