#pragma once

#include "query/PlanAQuery.h"
#include "query/PlanB.h"
#include "query/PlanC.h"

namespace yandrel {

class ServiceLogin;

// The three query plans of the main window, each with its pair of views: A (wbQuery/wbShow),
// B (WBQueryB/WbshowB), C (WbQueryC/WBShowC). F8 returns to the query page of the plan the
// service configured; Timer1 belongs to plan A's cached answers.
class QueryPlans {
public:
    QueryPlans(const MainContext& ctx, ServiceLogin& login) : ctx_(ctx), planA_(ctx, login), planB_(ctx), planC_(ctx) {}

    void mReQuery_Click();
    void Timer1_Timer() { planA_.Timer1_Timer(); }

    PlanAQuery& planA() { return planA_; }
    PlanB& planB() { return planB_; }
    PlanC& planC() { return planC_; }

private:
    const MainContext& ctx_;
    PlanAQuery planA_;
    PlanB planB_;
    PlanC planC_;
};

} // namespace yandrel
