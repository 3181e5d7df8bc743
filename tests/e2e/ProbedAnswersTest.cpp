// Answers the program copies into pages of its own folder (plan B results, plan C answers,
// timetables) come from other hosts. Here they carry markup that tries to read the agent's
// database beside the page and report it to the service: the answer shows, nothing is read.
#include <gtest/gtest.h>

#include "e2e/PageChecks.h"
#include "e2e/SessionSuite.h"
#include "e2e/Waiting.h"

namespace yandrel::e2e {
namespace {

using namespace std::chrono_literals;

constexpr auto kPageLimit = 60s;

template <const char* Account> class ProbedAnswers : public SessionSuite {
protected:
    static void SetUpTestSuite()
    {
        start(SessionOptions{
            .agent = Account, .account = Account, .pass = "demo", .serviceArguments = {"--probe-answers"}});
    }

    // The answer in `view`, shown from the program folder as `page`, ran its probe and read
    // nothing.
    static void expectShownAndNothingRead(const std::string& view, const std::string& page)
    {
        ProgramSession& s = session();
        ASSERT_TRUE(s.waitFor(kPageLimit, [&](const ProgramTrace& t) {
            return t.front() == view && addressEndsWith(t.frontPage().url, page);
        })) << s.report();
        // The same answer shown from its own host reads its host's pages, which is no harm.
        EXPECT_TRUE(s.service().requests({"/leak", "read=", "from=file:"}).empty()) << s.report();
        EXPECT_TRUE(eventually(kPageLimit,
                               [&] {
                                   return !s.service().requests({"GET /leak", "refused", "from=file:"}).empty();
                               }))
            << "the probe ran in the local page\n"
            << s.report();
    }
};

constexpr char kPlanA[] = "plana";
constexpr char kPlanB[] = "planb";
constexpr char kPlanC[] = "planc";
using ProbedTimetable = ProbedAnswers<kPlanA>;
using ProbedPlanB = ProbedAnswers<kPlanB>;
using ProbedPlanC = ProbedAnswers<kPlanC>;

TEST_F(ProbedTimetable, TheTimetableShowsAndReadsNothing)
{
    ProgramSession& s = session();
    s.pressOnMainWindow("F2");
    ASSERT_TRUE(s.waitFor(kPageLimit, [](const ProgramTrace& t) {
        return t.front() == "wbQuery" && t.frontPage().title == "本地查询文件";
    })) << s.report();
    s.askTimetable("PEK", "SHA");
    expectShownAndNothingRead("wbShow", "YD_TimeTable.htm");
    EXPECT_EQ(s.trace().frontPage().title, "航班时刻查询结果");
}

TEST_F(ProbedPlanB, ThePlanBResultShowsAndReadsNothing)
{
    ProgramSession& s = session();
    s.pressOnMainWindow("F2");
    ASSERT_TRUE(s.waitFor(kPageLimit, [](const ProgramTrace& t) {
        return t.front() == "WBQueryB" && addressEndsWith(t.frontPage().url, "/yandrel_queryb.asp");
    })) << s.report();
    s.typeIntoPage("PEKSHA/" + flightDate(3), true);
    expectShownAndNothingRead("WbshowB", "YD_redirect.htm");
}

TEST_F(ProbedPlanC, ThePlanCAnswerShowsAndReadsNothing)
{
    ProgramSession& s = session();
    s.pressOnMainWindow("F2");
    ASSERT_TRUE(s.waitFor(kPageLimit, [](const ProgramTrace& t) {
        return t.front() == "WbQueryC" && t.frontPage().title == "恒岚软件方案C";
    })) << s.report();
    s.typeIntoPage("CANPEK/" + flightDate(3), true);
    expectShownAndNothingRead("WBShowC", "regexp_result.htm");
}

} // namespace
} // namespace yandrel::e2e
