/*
 * Checks the main window's menu commands against the fakes. They cover reset, quitting compared
 * with unloading the window, the menus that open dialogs, the city-code page, and the online
 * update that starts the updater program and closes the window.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "app/ProgramNames.h"
#include "support/FakeWebMainWindow.h"

namespace yandrel::testing {
namespace {

TEST(MainMenuFlow, ResetShowsTheInformationPageAfterTheMessage)
{
    FakeWebMainWindow w;
    w.start();
    // The handler runs while the reset box is being shown, so its checks see the state under the
    // box. Only after it returns does wbLogin come to the front.
    w.shell.onMessage = [&](const FakeWebShell::Message&) {
        // While the box is up, wbTemp is in front and every working view is being blanked.
        EXPECT_EQ(w.web.front(), ViewId::wbTemp);
        EXPECT_EQ(w.web.fake(ViewId::wbLogin).pendingUrl(), w.service("/Yandrel_Info.htm"));
    };
    w.main.mReset_Click();
    EXPECT_EQ(w.shell.messageTexts(),
              std::vector<std::string>{"程序已经重置！帐号的注销需要几秒钟，您可以稍后重新登录。"});
    EXPECT_EQ(w.web.front(), ViewId::wbLogin);
    EXPECT_EQ(w.web.fake(ViewId::wbShow).pendingUrl(), "about:blank");
    // The reset leaves WbRefresh not loading.
    EXPECT_FALSE(w.web.fake(ViewId::WbRefresh).loading());
}

TEST(MainMenuFlow, CloseDeletesTheTemporaryPagesButQuitDoesNot)
{
    FakeWebMainWindow w;
    w.start();
    ASSERT_TRUE(w.fileExists("YD_Temp.htm"));
    // Quit counts a quit but leaves YD_Temp.htm, which is still checked below. Only the unload
    // deletes the temporary pages.
    w.main.mQuit_Click();
    EXPECT_EQ(w.shell.quits, 1);
    EXPECT_TRUE(w.fileExists("YD_Temp.htm"));

    // YD_DownFile.htm exists, YD_UpdateFile.htm does not: a missing file is no error.
    std::filesystem::copy_file(w.folder.path("YD_Temp.htm"), w.folder.path("yd_downfile.htm"));
    w.main.mAbout_Click();
    w.main.mLoginServer_Click();
    w.main.Form_Unload();
    EXPECT_FALSE(w.fileExists("YD_Temp.htm"));
    EXPECT_FALSE(w.fileExists("YD_DownFile.htm"));
    // The unload closes these four windows in this order and leaves the database file in place.
    EXPECT_EQ(w.shell.closed,
              (std::vector<WindowId>{WindowId::frmAbout, WindowId::frmFlight, WindowId::frmHelp, WindowId::frmLogin}));
    EXPECT_TRUE(w.fileExists("data.MDB"));
}

TEST(MainMenuFlow, MenusOpenTheirWindows)
{
    FakeWebMainWindow w;
    w.start();
    // Each menu opens its window in the order clicked; the login-server menu opens frmSetting.
    for (MenuId menu : {MenuId::mAccount, MenuId::mFlight, MenuId::mLoginServer, MenuId::mCmdHelp, MenuId::mAbout})
        w.main.menuClick(menu);
    EXPECT_EQ(w.shell.shown, (std::vector<WindowId>{WindowId::frmLogin, WindowId::frmFlight, WindowId::frmSetting,
                                                    WindowId::frmHelp, WindowId::frmAbout}));
}

TEST(MainMenuFlow, CityCodesShowInWbShow)
{
    FakeWebMainWindow w;
    w.start();
    w.web.page(w.service("/Yandrel_CityCode.htm"), "三字代码");
    w.main.mCityCode_Click();
    w.web.settle();
    EXPECT_EQ(w.web.front(), ViewId::wbShow);
    EXPECT_EQ(w.front().title(), "三字代码");
}

TEST(MainMenuFlow, OnlineUpdateStartsTheUpdaterAndCloses)
{
    FakeWebMainWindow w;
    w.start();
    // A switch of login server takes effect without a restart.
    w.main.settingDialog().save(1);
    w.main.smOnlineUpdate_Click();

    ASSERT_EQ(w.shell.processStarts.size(), 1u);
    const auto& started = w.shell.processStarts[0];
    EXPECT_EQ(started.program, w.folder.path(kNuvomendProgram));
    // The updater gets the update address on the current login server and the main program's own
    // file name, and it runs in the program folder.
    EXPECT_EQ(started.arguments,
              (std::vector<std::string>{"http://" + w.deployment.backupHost + "/update_agent.asp", kYandrelProgram}));
    EXPECT_EQ(started.workingFolder, w.folder.root());
    EXPECT_EQ(w.shell.closes, 1);
    EXPECT_FALSE(w.fileExists("YD_Temp.htm")) << "the ordinary close ran";
}

TEST(MainMenuFlow, OnlineUpdateWithoutTheUpdaterKeepsRunning)
{
    FakeWebMainWindow w;
    w.start();
    // When the updater cannot be started, the agent gets the message and the window neither closes
    // nor deletes its pages.
    w.shell.processesStart = false;
    w.main.smOnlineUpdate_Click();
    EXPECT_EQ(w.shell.messageTexts(), std::vector<std::string>{"对不起，找不到更新程序，请检查软件安装是否正常!"});
    EXPECT_EQ(w.shell.closes, 0);
    EXPECT_TRUE(w.fileExists("YD_Temp.htm"));
}

} // namespace
} // namespace yandrel::testing
