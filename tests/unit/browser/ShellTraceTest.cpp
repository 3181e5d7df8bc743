/*
 * Tests ShellTrace, which stands between the program and both the browser views and the shell,
 * writing one line per call or event to a file while passing each one on. The fixture builds the
 * trace over a file in a temporary folder and connects the fake web's events to
 * trace_.events(target_). Events therefore reach EventLog only through the trace. Each line holds
 * tab-separated fields after a milliseconds field. Tabs, CR LF and backslashes inside values are
 * written as backslash escapes, so a field never splits.
 */
#include "browser/ShellTrace.h"

#include <fstream>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "support/FakeWeb.h"
#include "support/FakeWebShell.h"
#include "support/TempProgramFolder.h"

namespace yandrel {
namespace {

using ::testing::ElementsAre;

// Receives the views' events behind the trace.
struct EventLog final : BrowserEvents {
    // Download events are not logged here, so the expected event lists hold only before-navigate,
    // title and complete.
    void downloadBegin(ViewId) override {}
    void downloadComplete(ViewId) override {}
    void titleChange(ViewId view, const std::string&) override
    {
        // viewName gives the same name the trace writes, such as "wbShow".
        events.push_back("title " + std::string(viewName(view)));
    }
    void beforeNavigate2(ViewId view, NavigateRequest& request) override
    {
        events.push_back("before " + std::string(viewName(view)) + " " + request.url);
    }
    void documentComplete(ViewId view, const std::string&) override
    {
        events.push_back("complete " + std::string(viewName(view)));
    }
    std::vector<std::string> events;
};

// Members are built in declaration order, so folder_, file_, web_, shell_ and target_ exist before
// trace_ is built from them.
class ShellTraceTest : public ::testing::Test {
protected:
    ShellTraceTest() : file_(folder_.root() / "trace.log"), trace_(file_, web_, shell_.shell())
    {
        // The connection is made once trace_ exists. From then on, the fake web's events go to the
        // trace's wrapper, which records them and forwards them to target_.
        web_.connect(trace_.events(target_));
    }

    // The recorded lines without their leading milliseconds.
    std::vector<std::string> lines() const
    {
        // std::getline splits on '\n' only, so an escaped "\r\n" inside a message stays within its
        // line.
        std::ifstream in(file_, std::ios::binary);
        std::vector<std::string> out;
        for (std::string line; std::getline(in, line);)
            out.push_back(line.substr(line.find('\t') + 1));
        return out;
    }

    testing::TempProgramFolder folder_{false};
    std::filesystem::path file_;
    testing::FakeWeb web_;
    testing::FakeWebShell shell_;
    EventLog target_;
    ShellTrace trace_;
};

// The order of the expected lines follows the calls. zOrder(0) is written as "front" and zOrder(1)
// as "back". Title and complete lines appear only after settle() delivers the load. The tab in the
// title is written as "\t". The checks after the trace check show that each call still reached the
// fake.
TEST_F(ShellTraceTest, RecordsWhatTheViewsShowAndPassesEveryCallAndEventOn)
{
    // The page's title holds a real tab, and the page has one field, AVCmd.
    web_.page("http://host/a", "Tab\there", "", {{"AVCmd", ""}});
    BrowserView& show = trace_.views().view(ViewId::wbShow);
    show.navigate("http://host/a");
    show.zOrder(0);
    web_.settle();
    show.setFieldValue("AVCmd", "PEKSHA");
    trace_.views().view(ViewId::wbQuery).zOrder(1);

    EXPECT_THAT(lines(),
                ElementsAre("navigate\twbShow\thttp://host/a", "front\twbShow",
                            "title\twbShow\tTab\\there\thttp://host/a", "complete\twbShow\thttp://host/a\tTab\\there",
                            "field\twbShow\tAVCmd\tPEKSHA", "back\twbQuery"));
    EXPECT_EQ(show.fieldValue("AVCmd"), "PEKSHA");
    EXPECT_EQ(web_.front(), ViewId::wbShow);
    EXPECT_EQ(web_.fake(ViewId::wbShow).locationURL(), "http://host/a");
    // beforeNavigate2 gets no trace line of its own, since the navigate call is already recorded,
    // but it is still passed on to target_.
    EXPECT_THAT(target_.events, ElementsAre("before wbShow http://host/a", "title wbShow", "complete wbShow"));
}

// A message line puts the title before the text. A start line says "started" or "failed" from the
// fake's answer, followed by the program and its arguments. Both starts reach the fake, so it
// counts two.
TEST_F(ShellTraceTest, RecordsMessagesWindowsAndProgramsStartedOnOneLineEach)
{
    Shell shell = trace_.shell();
    shell.messages.show("line 1\r\nC:\\path", "登录失败！", MessageIcon::Critical);
    shell.windows.show(WindowId::frmLogin);
    shell.windows.close(WindowId::frmLogin);
    shell.processes.start("/opt/nuvomend", {"http://h/update_agent.asp", "yandrel"}, "/opt");
    // From here on the fake reports that processes fail to start.
    shell_.processesStart = false;
    shell.processes.start("/opt/missing", {}, "/opt");

    EXPECT_THAT(lines(), ElementsAre("message\t登录失败！\tline 1\\r\\nC:\\\\path", "window\tshow\tfrmLogin",
                                     "window\tclose\tfrmLogin",
                                     "start\tstarted\t/opt/nuvomend\thttp://h/update_agent.asp\tyandrel",
                                     "start\tfailed\t/opt/missing"));
    ASSERT_EQ(shell_.messages.size(), 1u);
    EXPECT_EQ(shell_.messages[0].icon, MessageIcon::Critical);
    EXPECT_THAT(shell_.shown, ElementsAre(WindowId::frmLogin));
    EXPECT_THAT(shell_.closed, ElementsAre(WindowId::frmLogin));
    EXPECT_EQ(shell_.processStarts.size(), 2u);
}

// A page's alert, confirm and prompt are the program's boxes: in the trace with the program's
// (empty) title, the agent's answers after them.
TEST_F(ShellTraceTest, RecordsPageScriptBoxesAndTheirAnswers)
{
    // With no title given, the message line has an empty title field, hence two tabs in a row.
    // Each box's answer gets its own "answer" line: "OK" for a confirmed box and the typed text
    // for a prompt.
    Shell shell = trace_.shell();
    shell.messages.show("请按 F8 返回");
    EXPECT_TRUE(shell.messages.confirm("继续吗？"));
    EXPECT_EQ(shell.messages.prompt("名字", "x"), std::optional<std::string>("x"));
    EXPECT_THAT(lines(), ElementsAre("message		请按 F8 返回", "confirm	继续吗？", "answer	OK",
                                     "prompt	名字", "answer	x"));
}

// The file's folder does not exist, so the file cannot be opened. Nothing is written, but the
// message still reaches the shell and zOrder(0) still brings wbLogin to the front.
TEST_F(ShellTraceTest, AFileThatCannotBeOpenedLeavesTheProgramRunningUntraced)
{
    ShellTrace silent(folder_.root() / "missing-folder" / "trace.log", web_, shell_.shell());
    silent.shell().messages.show("text", "", MessageIcon::None);
    silent.views().view(ViewId::wbLogin).zOrder(0);
    EXPECT_EQ(shell_.messages.size(), 1u);
    EXPECT_EQ(web_.front(), ViewId::wbLogin);
}

} // namespace
} // namespace yandrel
