#pragma once

#include <optional>
#include <string>

#include "browser/ViewEventHandler.h"
#include "convert/FareTableConverter.h"
#include "query/AnswerAge.h"
#include "query/ResultCache.h"
#include "session/MainContext.h"

namespace yandrel {

class ServiceLogin;

// Plan A: the agent queries from the local query page in wbQuery and reads answers in wbShow.
//  - leaving the query page (BeforeNavigate2 of wbQuery) intercepts the command: a fresh
//    cached answer replaces the submission, otherwise it goes on to the booking system;
//  - every page completed in wbQuery is tested in turn: the fetched query page becomes the
//    local query page, a result page is converted, cached and shown, a timetable answer
//    becomes the timetable page, the local query page gets the last command back;
//  - Timer1 shows a cached answer after the waiting page;
//  - a timetable page completed in wbShow becomes the local timetable page;
//  - the booking system's login page in wbQuery means the session is lost.
class PlanAQuery final : public ViewEventHandler {
public:
    PlanAQuery(const MainContext& ctx, ServiceLogin& login);

    void beforeNavigate2(ViewId view, NavigateRequest& request) override;
    void documentComplete(ViewId view, const std::string& url) override;
    void titleChange(ViewId view, const std::string& title) override;

    void Timer1_Timer();
    // F8: back to the local query page.
    void ReQuery();
    // Ages the cache rows; a failing step is skipped.
    void MarkOldFile();

    // The age of the answer wbShow holds ("" when it holds none): every navigation of wbShow
    // after an answer was shown there replaces it.
    std::string answerAge() const;

    std::string resultTitle() const;
    std::string timeTableTitle() const;

private:
    void intercept();
    void queryPageArrived();
    void answerArrived();
    void resultPageArrived();
    void timeTableArrived();
    void localQueryPageLoaded();
    void timeTableInShow();
    std::string path(const char* name) const;

    const MainContext& ctx_;
    ServiceLogin& login_;
    ResultCache cache_;
    FareTableConverter converter_;
    std::optional<ShownAnswer> shown_;
};

} // namespace yandrel
