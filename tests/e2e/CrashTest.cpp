// The real program on the demo service, killed with SIGKILL at the points of a plan-A query
// where it changes what outlives it (database statements, pages renamed into place, and the
// steps of interception, answer, conversion and caching between them), then started again on
// the same folder. After every kill: both databases pass an integrity check, every fresh cache
// row has its whole page, no message box appears at start-up, and the command that was being
// asked is answered (from the cache or the booking system), never with an error page.
//
// The program's own crash switch (YANDREL_CRASH_AT=<query>.<point>) stops it at a point; a
// first run with the switch set but never firing tells how many points each road has.
#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <fstream>
#include <iostream>
#include <map>
#include <memory>
#include <regex>
#include <set>
#include <sstream>
#include <sys/wait.h>

#include "e2e/DatabaseRows.h"
#include "e2e/PageChecks.h"
#include "e2e/ProgramSession.h"
#include "e2e/Waiting.h"

namespace yandrel::e2e {
namespace {

using namespace std::chrono_literals;

constexpr auto kPageLimit = 60s;
// Kill points in all; the cache-hit road is taken whole, the rest spread over the other road.
constexpr size_t kKillPoints = 32;
constexpr size_t kLeastKillPoints = 30;

// The last line of a converted page: a cached page that ends with it is whole.
const std::string kPageEnd = "</BODY></HTML>\r\n";

struct KillPoint {
    bool cacheHit; // the second query of the run asks the command the first one just answered
    long point;
};

// "crash point <query>.<point> <where>" lines the program wrote, from byte `from` of its log.
std::map<std::pair<long, long>, std::string> pointsPassed(const std::filesystem::path& log, std::streamoff from)
{
    std::ifstream in(log, std::ios::binary);
    in.seekg(from);
    std::map<std::pair<long, long>, std::string> points;
    static const std::regex line(R"(crash point ([0-9]+)\.([0-9]+) (.*))");
    std::smatch m;
    for (std::string text; std::getline(in, text);)
        if (std::regex_match(text, m, line))
            points[{std::stol(m[1]), std::stol(m[2])}] = m[3];
    return points;
}

long pointsOf(const std::map<std::pair<long, long>, std::string>& points, long query)
{
    long count = 0;
    for (const auto& [key, where] : points)
        if (key.first == query)
            count = std::max(count, key.second);
    return count;
}

std::streamoff sizeOf(const std::filesystem::path& file)
{
    std::error_code ec;
    const auto size = std::filesystem::file_size(file, ec);
    return ec ? 0 : static_cast<std::streamoff>(size);
}

class CrashRecovery : public ::testing::Test {
protected:
    void SetUp() override
    {
        try {
            // The switch is on but never fires: the first run only counts the points.
            session_ = std::make_unique<ProgramSession>(SessionOptions{
                .agent = "plana", .account = "plana", .pass = "demo", .environment = {{"YANDREL_CRASH_AT", "0.0"}}});
        } catch (const std::exception& e) {
            FAIL() << "the program did not start: " << e.what();
        }
    }

    ProgramSession& s() { return *session_; }

    void login()
    {
        s().pressOnMainWindow("F2");
        ASSERT_TRUE(queryPageInFront()) << s().report();
    }

    bool queryPageInFront()
    {
        return s().waitFor(kPageLimit, [](const ProgramTrace& t) {
            return t.front() == "wbQuery" && t.frontPage().title == "本地查询文件";
        });
    }

    // Asks `command` and waits for the answer the agent sees: the converted page, fetched or
    // cached. An error page (a cached file gone missing, say) never carries its title.
    void askAndSeeTheAnswer(const std::string& command)
    {
        const size_t mark = s().trace().mark();
        s().typeIntoPage(command, true);
        ASSERT_TRUE(s().waitFor(kPageLimit,
                                [mark](const ProgramTrace& t) {
                                    if (t.front() != "wbShow")
                                        return false;
                                    for (const PageSeen& page : t.pagesSince(mark, "wbShow"))
                                        if (page.title.find("航班查询结果显示") != std::string::npos &&
                                            (addressEndsWith(page.url, "YD_UpdateFile.htm") ||
                                             std::regex_search(page.url, std::regex("/Update/[0-9]{14}\\.htm$"))))
                                            return true;
                                    return false;
                                }))
            << command << "\n"
            << s().report();
    }

    void backToTheQueryPage()
    {
        s().pressOnMainWindow("F8");
        ASSERT_TRUE(queryPageInFront()) << s().report();
    }

    // What must hold once the program has started again after a kill.
    void dataIsSound(const std::string& after)
    {
        for (const char* name : {"Yandrel.MDB", "data.MDB"}) {
            const std::vector<Row> check = databaseRows(findIgnoringCase(s().home(), name), "PRAGMA integrity_check");
            ASSERT_EQ(check.size(), 1u) << name << " " << after;
            EXPECT_EQ(check[0].begin()->second, "ok") << name << " " << after;
        }
        const std::filesystem::path update = findIgnoringCase(s().home(), "Update");
        for (const Row& row : databaseRows(s().home() / "Yandrel.MDB", "SELECT * FROM AVCmdFiles WHERE IsNew = 1")) {
            const std::string page = fileBytes(update / (row.at("FileName") + ".htm"));
            EXPECT_TRUE(page.size() > kPageEnd.size() &&
                        page.compare(page.size() - kPageEnd.size(), kPageEnd.size(), kPageEnd) == 0)
                << "fresh row " << row.at("FileName") << " (" << row.at("AVCmd") << ") without its whole page, "
                << after;
        }
    }

    std::unique_ptr<ProgramSession> session_;
};

TEST_F(CrashRecovery, KilledAnywhereOnTheQueryRoadTheProgramComesBackSoundAndAnswers)
{
    ASSERT_TRUE(session_);
    // Counting run: the first query goes to the booking system, the second is a cache hit.
    // A command answered with several flights: the conversion passes points for each of them.
    // The demo's flights of a day follow its weekday, so the new commands of the kill runs ask
    // for the same weekday of later weeks and their roads have the same points.
    std::string command = "PEKSHA/" + flightDate(5);
    ASSERT_NO_FATAL_FAILURE(login());
    ASSERT_NO_FATAL_FAILURE(askAndSeeTheAnswer(command));
    ASSERT_NO_FATAL_FAILURE(backToTheQueryPage());
    ASSERT_NO_FATAL_FAILURE(askAndSeeTheAnswer(command));
    const auto counted = pointsPassed(s().programLog(), 0);
    const long missPoints = pointsOf(counted, 1);
    const long hitPoints = pointsOf(counted, 2);
    // Every point of the cache hit; on the booking answer every kind of point once (the
    // conversion repeats its statements per flight), then evenly spread ones up to the budget.
    std::vector<KillPoint> plan;
    for (long p = 1; p <= hitPoints; ++p)
        plan.push_back({true, p});
    std::vector<bool> taken(static_cast<size_t>(missPoints) + 1, false);
    std::set<std::string> kinds;
    for (long p = 1; p <= missPoints; ++p) {
        const std::string kind = std::regex_replace(counted.at({1, p}), std::regex("[0-9]{14}"), "<name>");
        if (kinds.insert(kind).second && plan.size() < kKillPoints) {
            taken[static_cast<size_t>(p)] = true;
            plan.push_back({false, p});
        }
    }
    std::vector<long> rest;
    for (long p = 1; p <= missPoints; ++p)
        if (!taken[static_cast<size_t>(p)])
            rest.push_back(p);
    const size_t need = std::min(kKillPoints - std::min(kKillPoints, plan.size()), rest.size());
    for (size_t i = 0; i < need; ++i)
        plan.push_back({false, rest[need == 1 ? 0 : i * (rest.size() - 1) / (need - 1)]});
    std::sort(plan.begin(), plan.end(), [](const KillPoint& a, const KillPoint& b) {
        return a.cacheHit != b.cacheHit ? a.cacheHit : a.point < b.point;
    });
    ASSERT_GE(plan.size(), kLeastKillPoints)
        << "too few points: " << missPoints << " on a booking answer, " << hitPoints << " on a cache hit";

    std::ostringstream kills;
    int week = 0;
    for (const KillPoint& kill : plan) {
        const std::string at = "2." + std::to_string(kill.point);
        SCOPED_TRACE((kill.cacheHit ? "cache hit, point " : "booking answer, point ") + std::to_string(kill.point));
        const std::streamoff logFrom = sizeOf(s().programLog());
        const size_t mark = s().trace().mark();
        ASSERT_NO_FATAL_FAILURE(s().restart({{"YANDREL_CRASH_AT", at}}));
        EXPECT_TRUE(s().trace().since(mark, "message").empty()) << "a message box at start-up\n" << s().report();
        ASSERT_NO_FATAL_FAILURE(dataIsSound("after the kill before " + at));

        // The command the last run was killed on is answered; then the run's second query
        // (the same command again from the cache, or a new one for the booking system) stops.
        ASSERT_NO_FATAL_FAILURE(login());
        ASSERT_NO_FATAL_FAILURE(askAndSeeTheAnswer(command));
        ASSERT_NO_FATAL_FAILURE(backToTheQueryPage());
        if (!kill.cacheHit)
            command = "PEKSHA/" + flightDate(5 + 7 * ++week);
        s().typeIntoPage(command, true);
        ASSERT_TRUE(eventually(kPageLimit, [&] { return !s().programRunning(); })) << "not killed at " << at;
        const int status = s().programExitStatus();
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << status;
        const auto passed = pointsPassed(s().programLog(), logFrom);
        const auto where = passed.find({2, kill.point});
        ASSERT_NE(where, passed.end()) << "the program ended before " << at;
        kills << "  " << at << " " << (kill.cacheHit ? "hit " : "miss ") << where->second << "\n";
    }

    // The last kill is recovered from as well.
    const size_t mark = s().trace().mark();
    ASSERT_NO_FATAL_FAILURE(s().restart());
    EXPECT_TRUE(s().trace().since(mark, "message").empty()) << s().report();
    ASSERT_NO_FATAL_FAILURE(dataIsSound("after the last kill"));
    ASSERT_NO_FATAL_FAILURE(login());
    ASSERT_NO_FATAL_FAILURE(askAndSeeTheAnswer(command));
    std::cout << "crash test: " << plan.size() << " kill points (road: " << missPoints
              << " points on a booking answer, " << hitPoints << " on a cache hit), all recovered\n"
              << kills.str();
}

} // namespace
} // namespace yandrel::e2e
