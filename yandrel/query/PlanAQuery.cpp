#include "query/PlanAQuery.h"

#include "browser/Address.h"
#include "platform/CrashPoints.h"
#include "platform/StepGuard.h"
#include "platform/Text.h"
#include "platform/TextFile.h"
#include "query/LocalPages.h"
#include "session/PageRecognition.h"
#include "session/ServiceLogin.h"

namespace yandrel {
namespace {

constexpr const char* kDownFile = "YD_DownFile.htm";
constexpr const char* kUpdateFile = "YD_UpdateFile.htm";
constexpr const char* kBlank = "about:blank";

// The title of the page in `view`, or "" when it cannot be read (no document): such a page
// matches none of the titles the handlers look for.
std::string titleOf(BrowserView& view)
{
    std::string title;
    runStep([&] { title = view.title(); });
    return title;
}

} // namespace

PlanAQuery::PlanAQuery(const MainContext& ctx, ServiceLogin& login)
    : ctx_(ctx), login_(login), cache_(ctx.store, ctx.folder), converter_(ctx.store, ctx.deployment)
{
}

std::string PlanAQuery::resultTitle() const
{
    return ctx_.deployment.bookingDomain + " 航班结果显示";
}

std::string PlanAQuery::timeTableTitle() const
{
    return ctx_.deployment.bookingDomain + " || 机票服务";
}

std::string PlanAQuery::path(const char* name) const
{
    return ctx_.folder.path(name).string();
}

void PlanAQuery::beforeNavigate2(ViewId view, NavigateRequest&)
{
    if (view != ViewId::wbQuery)
        return;
    // The interception stops at its first failing step and keeps what it has done: a page
    // without the query fields simply leaves, and a database that cannot be read lets the
    // submission go on to the booking system with Querying set, for completion to handle.
    runStep([&] { intercept(); });
}

void PlanAQuery::intercept()
{
    SessionState& s = ctx_.state;
    BrowserView& query = ctx_.view(ViewId::wbQuery);
    const std::string avCmd = query.fieldValue("AVCmd");
    const std::string depCity = query.fieldValue("DepCity1");
    if ((depCity.empty() && avCmd.empty()) || s.Querying)
        return;
    s.Querying = true;
    s.FromCache = false;
    crashpoints::queryStarted();
    crashpoints::pass("query intercepted");
    MarkOldFile();
    s.CurAVCmd = query.fieldValue("AVCmd");
    s.CurRetDate = query.fieldValue("RetDate");
    s.CurAVCmdCopy = query.fieldValue("AVCmdCopy");
    s.CurRetDateCopy = query.fieldValue("RetDateCopy");
    if (!s.CurAVCmd.empty()) {
        if (auto fileName = cache_.answerFromCache({s.CurAVCmd, s.CurRetDate, s.CurAVCmdCopy, s.CurRetDateCopy})) {
            s.CurFileName = *fileName;
            s.FromCache = true;
            crashpoints::pass("answered from the cache");
            // Replaces the submission still pending; its own BeforeNavigate2 finds Querying set.
            query.navigate(kBlank);
        }
    }
    pages::showWaitPage(ctx_.view(ViewId::wbShow), ctx_.folder);
}

void PlanAQuery::MarkOldFile()
{
    runStep([&] { cache_.markOldFile(ctx_.state.TimeDiff); });
}

void PlanAQuery::documentComplete(ViewId view, const std::string&)
{
    if (view == ViewId::wbShow) {
        timeTableInShow();
        return;
    }
    if (view != ViewId::wbQuery)
        return;
    // Every test runs on every completed page, in this order; a page may meet several.
    const SessionState& s = ctx_.state;
    BrowserView& query = ctx_.view(ViewId::wbQuery);
    std::string location;
    runStep([&] { location = query.locationURL(); });
    if (s.QueryPagePending && sameAddress(location, "http://" + ctx_.deployment.defaultHost + "/yandrel_queryA.asp"))
        queryPageArrived();
    if (s.Querying)
        answerArrived();
    if (titleOf(query) == timeTableTitle())
        timeTableArrived();
    if (titleOf(query) == pages::kQueryPageTitle)
        localQueryPageLoaded();
}

void PlanAQuery::queryPageArrived()
{
    SessionState& s = ctx_.state;
    BrowserView& query = ctx_.view(ViewId::wbQuery);
    std::string body;
    runStep([&] { query.zOrder(0); });
    runStep([&] { body = query.bodyInnerHtml(); });
    body = replaceAll(body, "images/", "http://" + s.ServiceHost + "/images/");
    runStep([&] { pages::writeQueryPage(path(pages::kQueryPage), s.ServiceHost, body); });
    s.QueryPagePending = false;
    runStep([&] { query.navigate(path(pages::kQueryPage)); });
}

void PlanAQuery::answerArrived()
{
    SessionState& s = ctx_.state;
    BrowserView& query = ctx_.view(ViewId::wbQuery);
    if (s.FromCache) {
        // The blank page that replaced the submission has loaded: the cached answer follows.
        runStep([&] { ctx_.shell.timers.setEnabled(TimerId::Timer1, true); });
    } else if (titleOf(query) == resultTitle()) {
        resultPageArrived();
    } else {
        // Any other page ends the query and is shown as it came; nothing is cached.
        s.Querying = false;
        runStep([&] { query.zOrder(0); });
    }
}

void PlanAQuery::resultPageArrived()
{
    SessionState& s = ctx_.state;
    BrowserView& query = ctx_.view(ViewId::wbQuery);
    BrowserView& show = ctx_.view(ViewId::wbShow);
    runStep([&] { show.navigate(kBlank); });
    runStep([&] { show.zOrder(0); });
    crashpoints::pass("answer arrived");
    if (!runStep([&] { textfile::writeLines(path(kDownFile), {query.bodyInnerHtml()}); })) {
        // The answer was not saved: converting now would convert the previous query's file
        // and cache it under this command. The answer is shown as it came; nothing is cached.
        s.Querying = false;
        runStep([&] { query.zOrder(0); });
        return;
    }
    converter_.GetHTMLCode(path(kDownFile), path(kUpdateFile));
    crashpoints::pass("answer converted");
    // Without its row the answer has no name of its own: it is shown, but no cached copy is
    // written, so no other row's page is ever replaced.
    runStep([&] {
        s.CurFileName =
            cache_.recordAnswer({s.CurAVCmd, s.CurRetDate, s.CurAVCmdCopy, s.CurRetDateCopy}, path(kUpdateFile));
    });
    crashpoints::pass("answer recorded");
    s.Querying = false;
    runStep([&] { show.navigate(path(kUpdateFile)); });
    runStep([&] { show.zOrder(0); });
    runStep([&] { query.navigate(kBlank); });
}

void PlanAQuery::timeTableArrived()
{
    SessionState& s = ctx_.state;
    BrowserView& query = ctx_.view(ViewId::wbQuery);
    BrowserView& show = ctx_.view(ViewId::wbShow);
    std::string body;
    runStep([&] { body = query.bodyInnerHtml(); });
    runStep([&] { pages::makeTimeTablePage(body, path(pages::kTimeTablePage), ctx_.deployment); });
    runStep([&] { show.zOrder(0); });
    runStep([&] { show.navigate(path(pages::kTimeTablePage)); });
    s.Querying = false;
    runStep([&] { query.navigate(kBlank); });
    // The blank page's own interception may have set it again.
    s.Querying = false;
}

void PlanAQuery::localQueryPageLoaded()
{
    BrowserView& query = ctx_.view(ViewId::wbQuery);
    runStep([&] { query.setFieldValue("AVCmd", ctx_.state.CurAVCmd); });
    runStep([&] { query.setFieldValue("RetDate", ctx_.state.CurRetDate); });
}

void PlanAQuery::timeTableInShow()
{
    BrowserView& show = ctx_.view(ViewId::wbShow);
    if (titleOf(show) != timeTableTitle())
        return;
    std::string body;
    runStep([&] { body = show.bodyInnerHtml(); });
    runStep([&] { pages::makeTimeTablePage(body, path("YD_TIMETABLE.htm"), ctx_.deployment); });
    runStep([&] { show.zOrder(0); });
    runStep([&] { show.navigate(path(pages::kTimeTablePage)); });
}

void PlanAQuery::titleChange(ViewId view, const std::string&)
{
    if (view != ViewId::wbQuery)
        return;
    BrowserView& query = ctx_.view(ViewId::wbQuery);
    std::string location;
    if (!runStep([&] { location = query.locationURL(); }) || !IsLoginPage(location))
        return;
    runStep([&] { query.navigate(kBlank); });
    // The query that met the login page has ended. Left running, the blank pages that follow
    // would count as its answer and put an empty wbQuery in front of the information page.
    ctx_.state.Querying = false;
    login_.LoginFailed();
}

void PlanAQuery::Timer1_Timer()
{
    SessionState& s = ctx_.state;
    BrowserView& show = ctx_.view(ViewId::wbShow);
    crashpoints::pass("showing the cached answer");
    const bool shown = runStep([&] { show.navigate(cache_.cachedPage(s.CurFileName).string()); });
    runStep([&] { show.zOrder(0); });
    s.Querying = false;
    // The blank page's interception may start the next query (the agent pressed F8 during the
    // wait and the query page holds the command again); that query is left running.
    const bool blanked = runStep([&] { ctx_.view(ViewId::wbQuery).navigate(kBlank); });
    if (!shown || !blanked)
        s.Querying = false; // a failed step: this query has ended all the same
    runStep([&] { ctx_.shell.timers.setEnabled(TimerId::Timer1, false); });
}

void PlanAQuery::ReQuery()
{
    runStep([&] { ctx_.view(ViewId::wbQuery).navigate(path(pages::kQueryPage)); });
    runStep([&] { ctx_.view(ViewId::wbQuery).zOrder(0); });
    runStep([&] { ctx_.view(ViewId::wbShow).navigate(kBlank); });
}

} // namespace yandrel
