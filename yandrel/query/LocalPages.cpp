/*
 * Builds each local page from fixed lines plus fetched body text and writes it with
 * textfile::writeLines to a file in the program folder. The query, timetable and local result
 * pages share one head built by styledHead. The background picture comes from the host passed in
 * for the query page, and from the deployment's default host for the other two pages.
 */
#include "query/LocalPages.h"

#include "browser/BrowserView.h"
#include "platform/Deployment.h"
#include "platform/ProgramFolder.h"
#include "platform/RuntimeError.h"
#include "platform/TextFile.h"
#include "platform/Text.h"

namespace yandrel::pages {
namespace {

// Rows 1 to 10 shared by the query, timetable and local result pages.
std::vector<std::string> styledHead(const std::string& title)
{
    // The list stops inside the open "<style><!--" block, so every caller must append
    // "--></style>" and "</head>" before the body rows.
    return {
        "<html><head>",
        "<title>" + title + "</title>",
        "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=gb2312\">",
        "<style><!-- ",
        "body {font-size: 12px; color: #666666}",
        "A {text-decoration: none; color: #0099FF; font-size: 12px}",
        "A:hover {text-decoration: underline overline; color:#000099; font-size: 12px}",
        "p {font-size: 12px}",
        "div {font-size: 12px}",
        "td {font-size: 12px}",
    };
}

std::string bodyRow(const std::string& host)
{
    return "<body background='http://" + host + "/images/map.gif' topmargin=0 leftmargin=0>";
}

} // namespace

std::vector<std::string> waitPageLines()
{
    return {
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
}

void showWaitPage(BrowserView& view, const ProgramFolder& folder)
{
    // The file is rewritten on every call before the view is sent to it, and a failing write
    // throws before any navigation.
    const auto path = folder.path(kWaitPage);
    textfile::writeLines(path, waitPageLines());
    view.navigate(path.string());
    view.zOrder(0);
}

void writeQueryPage(const std::filesystem::path& path, const std::string& serviceHost, const std::string& body)
{
    auto lines = styledHead(kQueryPageTitle);
    lines.insert(lines.end(), {"--></style></head>", bodyRow(serviceHost), body, "</body></html>"});
    textfile::writeLines(path, lines);
}

void makeTimeTablePage(std::string& body, const std::filesystem::path& path, const Deployment& deployment)
{
    // Each replacement works on the previous one's result and never rescans what it inserted,
    // so the "返回" that the last step brings in is not rewritten again.
    body = replaceAll(body, "/ManageSystem/doc/air/intro/", "");
    body = replaceAll(body, "hbresultweek",
                      "http://" + deployment.bookingHost + "/ManageSystem/air/timetable/hbresultweek");
    body = replaceAll(body, "返回", "请按F8返回");
    body = replaceAll(body, "javascript:history.go(-1)", "javascript:alert('请按 F8 返回');");
    auto lines = styledHead(kTimeTableTitle);
    lines.insert(lines.end(), {"--></style></head>", bodyRow(deployment.defaultHost), body, "</body></html>"});
    textfile::writeLines(path, lines);
}

void showLocalResult(BrowserView& source, BrowserView& target, const std::string& headText, const ProgramFolder& folder,
                     const Deployment& deployment)
{
    try {
        const std::string title = source.title();
        // Only the first title is trimmed of blanks; "出错信息" must match exactly.
        if (trimBlanks(title) != "航班结果显示" && title != "出错信息")
            return;
    } catch (const RuntimeError&) {
        return; // no title to test: not a result page
    }
    std::string body;
    // A body that cannot be read stays empty, and the page is still written with its head around
    // an empty body.
    try {
        body = source.bodyInnerHtml();
    } catch (const RuntimeError&) {
    }
    const auto path = folder.path(kLocalResultPage);
    try {
        auto lines = styledHead(kQueryPageTitle);
        lines.insert(lines.end(),
                     {"--></style>", headText, "</head>", bodyRow(deployment.defaultHost), body, "</body></html>"});
        textfile::writeLines(path, lines);
    } catch (const RuntimeError&) {
    }
    // Each remaining step is tried on its own, so after a failed write the target still comes to
    // the front and loads whatever file is already at that path.
    try {
        target.zOrder(0);
    } catch (const RuntimeError&) {
    }
    try {
        target.navigate(path.string());
    } catch (const RuntimeError&) {
    }
}

} // namespace yandrel::pages
