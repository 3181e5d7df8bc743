/*
 * Tests choosing the login server: saving an option marks exactly one LoginServer row as selected
 * and switches the session's ServiceHost at once. It also covers reading back the choice, tables
 * with no usable selection, saves that cannot apply, and closing the dialog. Each test drives the
 * fake main window's setting dialog and inspects the data database directly.
 */
#include "windows/LoginServers.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "store/Tables.h"
#include "support/FakeWebMainWindow.h"

namespace yandrel::testing {
namespace {

class LoginServersTest : public ::testing::Test {
protected:
    // Selected flags of the LoginServer rows, in the order the table yields them.
    std::vector<bool> selected()
    {
        Database db = w.main.context().store.reference();
        std::vector<bool> flags;
        for (const auto& row : tables::loginServers(db))
            flags.push_back(row.selected);
        return flags;
    }
    void exec(const std::string& sql) { w.main.context().store.reference().execute(sql); }

    FakeWebMainWindow w;
    SettingDialog& dialog = w.main.settingDialog();
    // The expected default and backup hosts come from a default-constructed Deployment.
    const Deployment d{};
};

TEST_F(LoginServersTest, SwitchingToTheBackupTakesEffectAtOnce)
{
    w.start();
    EXPECT_EQ(dialog.open(), 0);
    // Saving the backup a second time still reports success and leaves the same state.
    for (int save = 0; save < 2; ++save) {
        dialog.save(1);
        EXPECT_EQ(selected(), (std::vector<bool>{false, true}));
        EXPECT_EQ(w.main.state().ServiceHost, d.backupHost);
    }
    EXPECT_EQ(w.shell.messageTexts(),
              (std::vector<std::string>{" 成功切换到了备用登录服务器", " 成功切换到了备用登录服务器"}));
    EXPECT_EQ(dialog.open(), 1);
    std::string host;
    // Option 1 corresponds to row Id 2, and its host is returned through the out parameter.
    EXPECT_EQ(GetSelectedLoginServer(w.main.context().store, host), 2);
    EXPECT_EQ(host, d.backupHost);

    // The city code page is built from the new host without logging in again.
    w.main.mCityCode_Click();
    EXPECT_EQ(w.web.fake(ViewId::wbShow).pendingUrl(), "http://" + d.backupHost + "/Yandrel_CityCode.htm");
}

TEST_F(LoginServersTest, ASaveUnselectsEveryOtherRow)
{
    // The inserted third row is also selected, so the save has to clear two rows.
    exec("INSERT INTO LoginServer (Id, LoginServer, Selected) VALUES (3, 'third.test', 1)");
    dialog.save(0);
    EXPECT_EQ(selected(), (std::vector<bool>{true, false, false}));
    EXPECT_EQ(w.main.state().ServiceHost, d.defaultHost);
}

TEST_F(LoginServersTest, TwoSelectedRowsGiveTheFirst)
{
    // With every row selected, the lookup and the dialog both settle on the first row.
    exec("UPDATE LoginServer SET Selected = 1");
    EXPECT_EQ(GetLoginServerHost(w.main.context().store), d.defaultHost);
    EXPECT_EQ(dialog.open(), 0);
}

TEST(LoginServers, OpeningWithoutAUsableSelectionSaysSo)
{
    // Each setup leaves no selected row with a usable Id, or no table at all; a fresh window per
    // case keeps them from piling up.
    for (const char* setup : {"UPDATE LoginServer SET Selected = 0", "UPDATE LoginServer SET Id = 0 WHERE Id = 1",
                              "UPDATE LoginServer SET Id = 7 WHERE Id = 1", "DROP TABLE LoginServer"}) {
        SCOPED_TRACE(setup);
        FakeWebMainWindow w;
        w.main.context().store.reference().execute(setup);
        EXPECT_EQ(w.main.settingDialog().open(), std::nullopt);
        EXPECT_EQ(w.shell.messageTexts(), std::vector<std::string>{"读取数据失败，请和管理员联系"});
    }
}

TEST_F(LoginServersTest, SavesThatCannotSelectAServerChangeNothing)
{
    w.start();
    const std::string host = w.main.state().ServiceHost;

    // Saving with no option set shows nothing and changes nothing.
    dialog.save(std::nullopt); // neither option set
    EXPECT_TRUE(w.shell.messages.empty());

    // With the backup row gone, saving option 1 fails with a message and keeps the old selection
    // and host.
    exec("DELETE FROM LoginServer WHERE Id = 2");
    dialog.save(1);
    EXPECT_EQ(w.shell.messageTexts(),
              std::vector<std::string>{"你的登录服务器设置有问题，请更新数据库或和管理员联系！"});
    EXPECT_EQ(selected(), std::vector<bool>{true}) << "the only server stays selected";
    EXPECT_EQ(w.main.state().ServiceHost, host);

    // Without the data file, selecting fails and the host lookup returns an empty string.
    std::filesystem::remove(w.folder.path("data.MDB"));
    EXPECT_FALSE(SelectLoginServer(w.main.context().store, w.main.state(), 1));
    EXPECT_EQ(GetLoginServerHost(w.main.context().store), "");
}

TEST_F(LoginServersTest, CloseClosesTheWindow)
{
    // The menu opens the setting window that close() then shuts.
    w.main.mLoginServer_Click();
    dialog.close();
    EXPECT_FALSE(w.shell.isOpen(WindowId::frmSetting));
}

} // namespace
} // namespace yandrel::testing
