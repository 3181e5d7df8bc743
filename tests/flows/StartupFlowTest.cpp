/*
 * Tests of the main window's start-up, run against a fake shell, fake web views and a temporary
 * program folder that FakeWebMainWindow supplies. Each test builds a new window and may seed,
 * alter, remove or damage the service and reference databases before calling start(). It then
 * checks the session state, view navigations, timers, layout, status lines and messages that
 * start-up left behind. Later events (login click, timer ticks, resizes) are driven by calling the
 * window's handlers directly, and web.settle() lets pending navigations finish before their
 * results are read.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "platform/RuntimeError.h"
#include "store/Tables.h"
#include "windows/LoginServers.h"
#include "support/FakeWebMainWindow.h"

namespace yandrel::testing {
namespace {

// The lines YD_Temp.htm must hold once the second start page has replaced the first; they are
// compared line by line, so any change to the generated markup must be made here too.
const std::vector<std::string> kSecondStartPage = {
    "<html>",
    "<head><title>运行初始化</title></head>",
    "<body>",
    "<table width=100%><tr><td align=center valign=middle>",
    "<p align=center style='font-color: red; font-size:36px'>",
    "正在检测您的连线状况，请稍候...</p>",
    "</td></tr></table>",
    "</body>",
    "</html>",
};

TEST(StartupFlow, ShowsTheSecondStartPageAndAsksForTheConfiguration)
{
    FakeWebMainWindow w;
    {
        // Seeded in its own scope, so this handle is gone before start() reads the same store.
        Database db = w.main.context().store.service();
        tables::saveFirstAccount(db, {"agent", "secret"});
        tables::updateVariable(db, "AgentAbout", "东方旅行社");
    }
    w.start(); // nothing answers the configuration request

    EXPECT_EQ(w.shell.widthTwips, 8000);
    EXPECT_EQ(w.shell.heightTwips, 6000);
    for (ViewId id : kWorkingViews) {
        EXPECT_EQ(w.web.fake(id).bounds().left, 0);
        EXPECT_EQ(w.web.fake(id).bounds().top, 0);
    }
    // tmrRefresh ticks each second and drives the keep-alive count tested below; Timer1 gets two
    // seconds but stays disabled.
    EXPECT_EQ(w.shell.timers[TimerId::tmrRefresh].interval, 1000);
    EXPECT_TRUE(w.shell.timers[TimerId::tmrRefresh].enabled);
    EXPECT_EQ(w.shell.timers[TimerId::Timer1].interval, 2000);
    EXPECT_FALSE(w.shell.timers[TimerId::Timer1].enabled);
    EXPECT_TRUE(std::filesystem::is_directory(w.folder.path("Update")));
    EXPECT_FALSE(w.shell.menus[MenuId::mReQuery]);

    const SessionState& s = w.main.state();
    EXPECT_EQ(s.ServiceHost, w.deployment.defaultHost);
    EXPECT_EQ(s.HomePage, "http://" + w.deployment.defaultHost);
    EXPECT_EQ(s.User, "agent");
    EXPECT_EQ(s.Pass, "secret");
    // TimeDiff is "11" here and also when both databases are removed, so this value does not show
    // that the seeded store was read.
    EXPECT_EQ(s.TimeDiff, "11");
    EXPECT_EQ(s.AgentAbout, "东方旅行社");
    EXPECT_EQ(s.Plan, "");
    EXPECT_FALSE(s.LoggedIn);

    // The first start page was shown in wbLogin and replaced by the second.
    const auto login = w.web.navigationsOf(ViewId::wbLogin);
    ASSERT_EQ(login.size(), 4u); // blank, first page, blank, second page
    EXPECT_EQ(login[1], w.folder.path("YD_Temp.htm").string());
    EXPECT_EQ(w.web.front(), ViewId::wbLogin);
    EXPECT_EQ(w.front().title(), "运行初始化");
    EXPECT_EQ(w.fileLines("YD_Temp.htm"), kSecondStartPage);
    // The configuration request goes through the hidden wbTemp view to the selected host, while
    // WbRefresh stays unused until the keep-alive tick.
    EXPECT_EQ(w.web.navigationsOf(ViewId::wbTemp).back(), "http://" + w.deployment.defaultHost + "/Yandrel_Config.asp");
    EXPECT_TRUE(w.web.navigationsOf(ViewId::WbRefresh).empty());
}

// YD_Temp.htm cannot be written (here a folder holds its name, as a read-only program folder
// or a full disk would refuse it): no view is sent to an empty address, which would show a
// listing of the root folder.
TEST(StartupFlow, AnUnwritableTempPageNeverNavigatesToAnEmptyAddress)
{
    FakeWebMainWindow w;
    // A directory with the page's name makes the write fail without changing any permissions.
    std::filesystem::create_directory(w.folder.path("YD_Temp.htm"));
    FakeWebService service(w.web, w.deployment.defaultHost, w.deployment);
    // The fake service answers the configuration with plan A and accepts only this account, so
    // mlogin_Click has a service to log in against.
    service.config({"[Plan]", "A"});
    service.acceptOnly("agent", "secret");
    {
        Database db = w.main.context().store.service();
        tables::saveFirstAccount(db, {"agent", "secret"});
    }
    w.start();
    w.main.mlogin_Click();
    w.web.settle();
    // Every navigation recorded in any view, including those after login, must carry an address;
    // the view number is printed to locate a failure.
    for (const auto& navigation : w.web.navigations())
        EXPECT_FALSE(navigation.url.empty()) << "view " << static_cast<int>(navigation.view);
}

TEST(StartupFlow, TheSelectedLoginServerGivesTheServiceHost)
{
    struct Case {
        const char* name;
        const char* setup;
        std::string host;
    };
    const Case cases[] = {
        {"backup selected", "UPDATE LoginServer SET Selected = (Id = 2)", Deployment{}.backupHost},
        {"none selected", "UPDATE LoginServer SET Selected = 0", ""},
        {"two selected: the first row", "UPDATE LoginServer SET Selected = 1", Deployment{}.defaultHost},
        // The old engine wrote true as -1; a delivered file may hold it.
        {"backup selected as -1", "UPDATE LoginServer SET Selected = CASE Id WHEN 2 THEN -1 ELSE 0 END",
         Deployment{}.backupHost},
        {"table gone", "DROP TABLE LoginServer", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FakeWebMainWindow w;
        // LoginServer lives in the reference store, so the setup runs there.
        w.main.context().store.reference().execute(c.setup);
        w.start();
        EXPECT_EQ(w.main.state().ServiceHost, c.host);
        EXPECT_EQ(w.main.state().HomePage, "http://" + c.host);
        EXPECT_EQ(w.web.navigationsOf(ViewId::wbTemp).back(), "http://" + c.host + "/Yandrel_Config.asp");
        EXPECT_EQ(w.web.front(), ViewId::wbLogin);
        // The login-server window reads the same row as selected.
        std::string windowHost;
        GetSelectedLoginServer(w.main.context().store, windowHost);
        EXPECT_EQ(windowHost, c.host);
    }
}

TEST(StartupFlow, MissingDatabasesLeaveTheInitialValues)
{
    FakeWebMainWindow w;
    // With both files removed, start-up still writes and shows the start page and requests the
    // configuration from an empty host.
    std::filesystem::remove(w.folder.path("Yandrel.MDB"));
    std::filesystem::remove(w.folder.path("data.MDB"));
    w.start();
    const SessionState& s = w.main.state();
    EXPECT_EQ(s.ServiceHost, "");
    EXPECT_EQ(s.HomePage, "http://");
    EXPECT_EQ(s.TimeDiff, "11");
    EXPECT_EQ(s.User, "");
    EXPECT_EQ(w.web.navigationsOf(ViewId::wbTemp).back(), "http:///Yandrel_Config.asp");
    EXPECT_EQ(w.front().title(), "运行初始化");
}

// Reads the whole file as raw bytes, so the damaged content can be compared exactly before and
// after start-up.
std::string fileBytes(const std::filesystem::path& file)
{
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A damaged database file: the program still starts, names the file and what to do, leaves
// the file exactly as it found it and goes on with the other database.
TEST(StartupFlow, ADamagedDatabaseIsNamedAndNeverWritten)
{
    struct Case {
        const char* what;
        const char* file;
        std::uintmax_t offset; // where junk overwrites the file; 0 with `cut`: the file is cut there
        bool cut;
    };
    // Offset 0 overwrites the first 4096 bytes of the service file, offset 4096 overwrites the
    // second 4096 bytes of the reference file, and 6000 with cut truncates the service file to
    // 6000 bytes.
    const Case cases[] = {
        {"first page of the service database overwritten", "Yandrel.MDB", 0, false},
        {"a later page of the reference database overwritten", "data.MDB", 4096, false},
        {"service database cut short", "Yandrel.MDB", 6000, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FakeWebMainWindow w;
        {
            Database db = w.main.context().store.service();
            tables::saveFirstAccount(db, {"agent", "secret"});
        }
        const auto file = w.folder.path(c.file);
        if (c.cut) {
            std::filesystem::resize_file(file, c.offset);
        } else {
            std::fstream out(file, std::ios::binary | std::ios::in | std::ios::out);
            out.seekp(static_cast<std::streamoff>(c.offset));
            out << std::string(4096, '\xAB');
        }
        // The snapshot is taken after the damage and before start, so any write by the program
        // shows up as a difference.
        const std::string damaged = fileBytes(file);
        w.start();
        EXPECT_EQ(w.front().title(), "运行初始化") << "start-up went on";
        // The message is checked only after the login click and settle, so start-up and login have
        // both had the chance to meet the damaged file.
        w.main.mlogin_Click();
        w.web.settle();

        ASSERT_FALSE(w.shell.messages.empty());
        EXPECT_EQ(w.shell.messages[0].title, "数据库文件已损坏");
        EXPECT_EQ(w.shell.messages[0].icon, MessageIcon::Critical);
        EXPECT_NE(w.shell.messages[0].text.find(file.string()), std::string::npos) << w.shell.messages[0].text;
        EXPECT_NE(w.shell.messages[0].text.find("原始文件替换"), std::string::npos);
        const bool service = std::string(c.file) == "Yandrel.MDB";
        // Opening the damaged database again must throw RuntimeError, while the other database
        // still opens.
        EXPECT_THROW(service ? w.main.context().store.service() : w.main.context().store.reference(), RuntimeError);
        // The other database serves as before.
        EXPECT_EQ(w.main.state().User, service ? "" : "agent");
        EXPECT_EQ(w.main.state().ServiceHost, service ? w.deployment.defaultHost : "");
        EXPECT_EQ(fileBytes(file), damaged) << "the damaged file is left as it was";
    }

    // Sound files: no message.
    FakeWebMainWindow w;
    w.start();
    EXPECT_TRUE(w.shell.messages.empty());
}

TEST(StartupFlow, KeepAliveLoadsOnTheTickAfter840)
{
    FakeWebMainWindow w;
    w.start();
    const auto keepAlive = w.folder.path("AutoSubmitAms.htm").string();
    // 840 ticks load nothing. The 841st loads AutoSubmitAms.htm in WbRefresh and resets the count
    // to 0, so the next load comes exactly 841 ticks later.
    for (int tick = 1; tick <= 840; ++tick)
        w.main.tmrRefresh_Timer();
    EXPECT_TRUE(w.web.navigationsOf(ViewId::WbRefresh).empty());
    w.main.tmrRefresh_Timer(); // the 841st
    EXPECT_EQ(w.web.navigationsOf(ViewId::WbRefresh), std::vector<std::string>{keepAlive});
    EXPECT_EQ(w.main.refreshTicks(), 0);
    for (int tick = 1; tick <= 840; ++tick)
        w.main.tmrRefresh_Timer();
    EXPECT_EQ(w.web.navigationsOf(ViewId::WbRefresh).size(), 1u);
    w.main.tmrRefresh_Timer();
    EXPECT_EQ(w.web.navigationsOf(ViewId::WbRefresh).size(), 2u);
    w.web.settle();
    // After the keep-alive load settles, WbRefresh must not be brought to the front.
    EXPECT_NE(w.web.front(), ViewId::WbRefresh);
}

TEST(StartupFlow, StatusLineFollowsOnlyTheFiveMainViews)
{
    FakeWebMainWindow w;
    w.start();
    EXPECT_EQ(w.shell.status(), "完成");

    w.shell.statuses.clear();
    // Navigations in WBQueryB, WbQueryC and WbRefresh must add no status line; only wbShow's
    // navigation adds "正在连接……" and then "完成".
    w.web.fake(ViewId::WBQueryB).navigate("about:blank");
    w.web.fake(ViewId::WbQueryC).navigate("about:blank");
    w.web.fake(ViewId::WbRefresh).navigate("about:blank");
    w.web.settle();
    EXPECT_TRUE(w.shell.statuses.empty());

    w.web.fake(ViewId::wbShow).navigate("about:blank");
    w.web.settle();
    EXPECT_EQ(w.shell.statuses, (std::vector<std::string>{"正在连接……", "完成"}));
}

TEST(StartupFlow, LayoutFollowsTheWindowSize)
{
    FakeWebMainWindow w;
    w.start();
    const Bounds refresh = w.web.fake(ViewId::WbRefresh).bounds();

    // For a 9000 by 7000 window, the views come out 120 twips narrower (8880) and 1000 shorter
    // (6000), and the label top is 6050.
    const MainLayout layout = w.main.Form_Resize(9000, 7000);
    EXPECT_EQ(layout.labelTop, 6050);
    for (ViewId id : kWorkingViews)
        EXPECT_EQ(w.web.fake(id).bounds(), (Bounds{0, 0, 8880, 6000})) << viewName(id);

    // Minimized: the views refuse the negative size and keep theirs; restored, they follow.
    w.main.Form_Resize(100, 400);
    EXPECT_EQ(w.web.fake(ViewId::wbShow).bounds(), (Bounds{0, 0, 8880, 6000}));
    w.main.Form_Resize(9000, 7000);
    EXPECT_EQ(w.web.fake(ViewId::WBShowC).bounds(), (Bounds{0, 0, 8880, 6000}));
    // WbRefresh keeps the bounds it had after start-up through all three resizes.
    EXPECT_EQ(w.web.fake(ViewId::WbRefresh).bounds(), refresh);
}

} // namespace
} // namespace yandrel::testing
