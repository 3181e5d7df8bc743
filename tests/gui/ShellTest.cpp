// The whole program's window side on a scratch program folder: start-up to the second start
// page, the menus as designed, a menu key reaching its handler, the auxiliary windows over the
// behaviour they show, and the close clean-up.

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <QWebEngineView>
#include <filesystem>

#include "app/FrmMain.h"
#include "support/GuiTestMain.h"
#include "platform/Clock.h"
#include "qt/FrmAbout.h"
#include "qt/FrmHelp.h"
#include "qt/FrmLogin.h"
#include "qt/FrmSetting.h"
#include "qt/MainFrame.h"
#include "qt/QtBrowserView.h"
#include "qt/QtBrowserViews.h"
#include "qt/YandrelShell.h"
#include "store/Database.h"
#include "support/TempProgramFolder.h"
#include "windows/HelpWindow.h"

using namespace yandrel;
using namespace yandrel::qt;

namespace {

constexpr int kWait = 20000; // ms; a guard against hanging, not a measurement
// Chromium refuses this port at once, so service pages fail without waiting on the network.
constexpr const char* kDeadHost = "127.0.0.1:9";
// A second loopback address on the same refused port, so the main and backup login servers differ
// by host alone.
constexpr const char* kBackupHost = "127.0.0.2:9";

// Answers every message box as the agent would, and remembers what each said.
class MessageAnswerer : public QObject {
public:
    struct Seen {
        QString title, text;
        QMessageBox::Icon icon;
    };
    std::vector<Seen> seen;

    // Every 10 ms it scans all top-level widgets and clicks OK on each visible QMessageBox. Boxes
    // running an event loop of their own are still answered. seen grows by one per box answered,
    // and the tests use its size as a counter.
    MessageAnswerer()
    {
        timer_.setInterval(10);
        connect(&timer_, &QTimer::timeout, this, [this] {
            for (QWidget* w : QApplication::topLevelWidgets()) {
                auto* box = qobject_cast<QMessageBox*>(w);
                if (box && box->isVisible()) {
                    seen.push_back({box->windowTitle(), box->text(), box->icon()});
                    // Clicking OK closes the box, so a later scan does not record it again.
                    box->button(QMessageBox::Ok)->click();
                }
            }
        });
        timer_.start();
    }

private:
    QTimer timer_;
};

// The view whose page the agent sees at the middle of the client area.
QString frontView(MainFrame& frame)
{
    // The widget under the centre of the client area can be a child inside a web view. The loop
    // climbs through the parents until it reaches the QWebEngineView. An empty string means no
    // view covers the centre.
    QWidget* w = frame.client()->childAt(frame.client()->rect().center());
    while (w && !qobject_cast<QWebEngineView*>(w))
        w = w->parentWidget();
    return w ? w->objectName() : QString();
}

} // namespace

// All slots share one YandrelShell started in initTestCase and run in declaration order, relying
// on what earlier slots left. The reset test expects the login view in front.
// closeDeletesTheTemporaryPages expects the help window opened by helpAndAbout still to exist, and
// it closes the shell's frame.
class ShellTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void startUpShowsTheSecondStartPage();
    void menusAsDesigned();
    void resetKeyRunsItsHandler();
    void accountDialog();
    void loginServerSwitch();
    void helpAndAbout();
    void closeDeletesTheTemporaryPages();

private:
    template <class W> W* openWindow(MenuId menu, const char* name);

    std::unique_ptr<testing::TempProgramFolder> temp_;
    std::unique_ptr<ProgramFolder> folder_;
    SystemClock clock_;
    Deployment deployment_;
    std::unique_ptr<MessageAnswerer> answerer_;
    // Declared last so it is destroyed first, while the folder, clock, deployment and answerer it
    // was given still exist.
    std::unique_ptr<YandrelShell> shell_;
};

// Both login server rows in the folder's reference database are pointed at refused ports before
// the shell starts. The Store goes out of scope at the end of the block, before the shell opens
// the same folder.
void ShellTest::initTestCase()
{
    temp_ = std::make_unique<testing::TempProgramFolder>();
    folder_ = std::make_unique<ProgramFolder>(temp_->folder());
    {
        const Store store(*folder_, clock_);
        Database db = store.reference();
        db.execute("UPDATE LoginServer SET LoginServer = ? WHERE Id = 1", {std::string(kDeadHost)});
        // Row 2 is the server that loginServerSwitch later switches to, and its host is checked
        // there.
        db.execute("UPDATE LoginServer SET LoginServer = ? WHERE Id = 2", {std::string(kBackupHost)});
    }
    deployment_.defaultHost = kDeadHost;
    // Created before start, so boxes raised during start-up are already answered.
    answerer_ = std::make_unique<MessageAnswerer>();
    shell_ = std::make_unique<YandrelShell>(*folder_, clock_, deployment_);
    shell_->start();
}

// Triggers the menu's action, then polls the top-level widgets until a visible one with the given
// object name can be cast to W. On timeout it returns nullptr, which the callers check with
// QVERIFY.
template <class W> W* ShellTest::openWindow(MenuId menu, const char* name)
{
    shell_->frame().action(menu)->trigger();
    W* w = nullptr;
    (void)QTest::qWaitFor(
        [&] {
            for (QWidget* top : QApplication::topLevelWidgets())
                if (top->objectName() == QLatin1String(name) && top->isVisible())
                    w = qobject_cast<W*>(top);
            return w != nullptr;
        },
        kWait);
    return w;
}

void ShellTest::startUpShowsTheSecondStartPage()
{
    MainFrame& frame = shell_->frame();
    QtBrowserView& login = shell_->views().qtView(ViewId::wbLogin);
    // Waits for the login view to land on YD_Temp.htm with the expected title and body text. On
    // failure the message shows the URL actually reached.
    QVERIFY2(QTest::qWaitFor(
                 [&] {
                     return login.locationURL().ends_with("/YD_Temp.htm") && login.title() == "运行初始化" &&
                            login.bodyInnerHtml().find("正在检测您的连线状况，请稍候...") != std::string::npos;
                 },
                 kWait),
             login.locationURL().c_str());
    QCOMPARE(frontView(frame), QStringLiteral("wbLogin"));
    QVERIFY(QTest::qWaitForWindowExposed(&frame));

    // Outer size 8000 x 6000 twips; views W - 120 by H - 1000; WbRefresh small and in its place.
    const Twips& t = frame.twips();
    QCOMPARE(frame.frameGeometry().size(), QSize(t.toPixelsX(8000), t.toPixelsY(6000)));
    const QRect viewRect = login.widget()->geometry();
    QCOMPARE(viewRect.topLeft(), QPoint(0, 0));
    // One pixel of slack allows for the layout rounding its twip sizes differently from this
    // single conversion.
    QVERIFY(std::abs(viewRect.width() - t.toPixelsX(8000 - 120)) <= 1);
    QVERIFY(std::abs(viewRect.height() - t.toPixelsY(6000 - 1000)) <= 1);
    // WbRefresh is compared exactly, both its position and its size in pixels from the same Twips.
    QCOMPARE(shell_->views().qtView(ViewId::WbRefresh).widget()->geometry(),
             QRect(t.toPixelsX(120), t.toPixelsY(5640), t.toPixelsX(495), t.toPixelsY(615)));
    QCOMPARE(frame.label1()->text(), QStringLiteral("状态："));
    QVERIFY(std::abs(frame.label1()->y() - t.toPixelsY(6000 - 950)) <= 1);

    QTest::qWait(300); // let the page paint before the picture is taken
    // mkpath creates the screenshots folder under the build directory if it is missing, so the
    // save cannot fail for lack of it.
    QDir().mkpath(YANDREL_BUILD_DIR "/screenshots");
    QVERIFY(frame.grab().save(YANDREL_BUILD_DIR "/screenshots/main-window.png"));
}

// The whole menu bar is compared in order: top captions, then each menu's item captions, shortcuts
// and enabled state. An empty shortcut string parses to an empty QKeySequence, so items without a
// key must have none.
void ShellTest::menusAsDesigned()
{
    struct Item {
        const char* caption;
        const char* shortcut;
        bool enabled;
    };
    const std::vector<std::pair<const char*, std::vector<Item>>> expected = {
        {"开始", {{"登录", "F2", true}, {"重置", "F1", true}, {"退出", "", true}}},
        {"操作", {{"重新查询", "F8", false}}},
        {"设置", {{"帐号", "", true}, {"航空公司折扣", "", true}, {"登录服务器", "", true}}},
        {"帮助",
         {{"在线升级", "", true}, {"命令方式使用说明", "", true}, {"查看三字代码", "", true}, {"关于", "", true}}},
    };
    const QList<QAction*> tops = shell_->frame().menuBar()->actions();
    // The counts are compared before indexing, so a shorter bar fails here instead of reading past
    // the list.
    QCOMPARE(tops.size(), qsizetype(expected.size()));
    for (size_t i = 0; i < expected.size(); ++i) {
        QCOMPARE(tops[i]->text(), QString::fromUtf8(expected[i].first));
        const QList<QAction*> items = tops[i]->menu()->actions();
        QCOMPARE(items.size(), qsizetype(expected[i].second.size()));
        for (qsizetype j = 0; j < items.size(); ++j) {
            const Item& e = expected[i].second[static_cast<size_t>(j)];
            QCOMPARE(items[j]->text(), QString::fromUtf8(e.caption));
            QCOMPARE(items[j]->shortcut(), QKeySequence(QString::fromLatin1(e.shortcut)));
            QCOMPARE(items[j]->isEnabled(), e.enabled);
        }
    }
}

// F1 goes to the active window, so the frame is activated first. The reset's box is answered by
// the MessageAnswerer and detected by seen growing past its size before the key.
void ShellTest::resetKeyRunsItsHandler()
{
    MainFrame& frame = shell_->frame();
    frame.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&frame));
    const size_t before = answerer_->seen.size();
    QTest::keyClick(&frame, Qt::Key_F1); // mReset
    QVERIFY(QTest::qWaitFor([&] { return answerer_->seen.size() > before; }, kWait));
    QCOMPARE(answerer_->seen.back().text, QStringLiteral("程序已经重置！帐号的注销需要几秒钟，您可以稍后重新登录。"));
    QCOMPARE(answerer_->seen.back().title, QStringLiteral("恒岚览票"));
    QCOMPARE(frontView(frame), QStringLiteral("wbLogin"));
    // After a reset the re-query item stays disabled.
    QVERIFY(!frame.action(MenuId::mReQuery)->isEnabled());
}

void ShellTest::accountDialog()
{
    auto* dialog = openWindow<FrmLogin>(MenuId::mAccount, "frmLogin");
    QVERIFY(dialog);
    QCOMPARE(dialog->windowTitle(), QStringLiteral("登录"));
    QVERIFY(dialog->minimumSize() == dialog->maximumSize()); // fixed size
    QCOMPARE(dialog->password()->echoMode(), QLineEdit::Password);
    // Walks the focus chain, skipping widgets that take no Tab focus, to find where Tab would move
    // next.
    const auto nextTab = [](QWidget* w) {
        do
            w = w->nextInFocusChain();
        while (!(w->focusPolicy() & Qt::TabFocus));
        return w;
    };
    QCOMPARE(nextTab(dialog->userName()), dialog->password());
    QCOMPARE(nextTab(dialog->password()), dialog->okButton());
    QCOMPARE(nextTab(dialog->okButton()), dialog->cancelButton());
    QVERIFY(dialog->okButton()->isDefault());
    // Opening it again brings the same window forward.
    QCOMPARE(openWindow<FrmLogin>(MenuId::mAccount, "frmLogin"), dialog);

    dialog->userName()->setText("agent01");
    // The quote checks that the password is stored exactly as typed.
    dialog->password()->setText("pw'01");
    dialog->okButton()->click();
    QTRY_VERIFY(!dialog->isVisible());
    QCOMPARE(QString::fromStdString(shell_->main().state().User), QStringLiteral("agent01"));
    QCOMPARE(QString::fromStdString(shell_->main().state().Pass), QStringLiteral("pw'01"));

    // Opened afresh, it shows what was stored; Esc closes without a change.
    auto* again = openWindow<FrmLogin>(MenuId::mAccount, "frmLogin");
    QVERIFY(again);
    QCOMPARE(again->userName()->text(), QStringLiteral("agent01"));
    QCOMPARE(again->password()->text(), QStringLiteral("pw'01"));
    // Focus and selection only apply to the active window, so the dialog is activated before they
    // are checked.
    again->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(again));
    // The focus starts in the user name, its whole text selected so typing replaces it; the
    // password box selects all too when tabbed into.
    QTRY_VERIFY(again->userName()->hasFocus());
    QTRY_COMPARE(again->userName()->selectedText(), QStringLiteral("agent01"));
    QTest::keyClick(again->userName(), Qt::Key_Tab);
    QTRY_COMPARE(again->password()->selectedText(), QStringLiteral("pw'01"));
    // Brought up again while open, the focus left in the password: the user name has it.
    shell_->frame().activateWindow();
    // Waiting until the dialog has lost activation makes the re-open below a real test of bringing
    // it forward.
    QTRY_VERIFY(!again->isActiveWindow());
    QCOMPARE(openWindow<FrmLogin>(MenuId::mAccount, "frmLogin"), again);
    QTRY_VERIFY(again->isActiveWindow());
    QTRY_VERIFY(again->userName()->hasFocus());
    again->userName()->setText("changed");
    // Escape closes the dialog without saving, so User stays at the stored value even though the
    // field was changed.
    QTest::keyClick(again, Qt::Key_Escape);
    QTRY_VERIFY(!again->isVisible());
    QCOMPARE(QString::fromStdString(shell_->main().state().User), QStringLiteral("agent01"));
}

void ShellTest::loginServerSwitch()
{
    // Option 0 is the main login server and option 1 the backup. Saving with option 1 must move
    // ServiceHost to the backup row's host and announce it in a box.
    auto* dialog = openWindow<FrmSetting>(MenuId::mLoginServer, "frmSetting");
    QVERIFY(dialog);
    QCOMPARE(dialog->windowTitle(), QStringLiteral("设置"));
    QCOMPARE(dialog->option(0)->text(), QStringLiteral("主登录服务器"));
    QVERIFY(dialog->option(0)->isChecked());

    dialog->option(1)->setChecked(true);
    const size_t before = answerer_->seen.size();
    dialog->saveButton()->click();
    QVERIFY(QTest::qWaitFor([&] { return answerer_->seen.size() > before; }, kWait));
    QCOMPARE(answerer_->seen.back().text, QStringLiteral(" 成功切换到了备用登录服务器"));
    QCOMPARE(QString::fromStdString(shell_->main().state().ServiceHost), QString::fromLatin1(kBackupHost));
    QVERIFY(dialog->isVisible()); // stays open after saving
    dialog->closeButton()->click();
    // The close button removes the window from QtWindows. QTRY_VERIFY allows for destruction on a
    // later event turn.
    QTRY_VERIFY(shell_->windows().window(WindowId::frmSetting) == nullptr);
}

void ShellTest::helpAndAbout()
{
    auto* help = openWindow<FrmHelp>(MenuId::mCmdHelp, "frmHelp");
    QVERIFY(help);
    QCOMPARE(help->windowTitle(), QStringLiteral("恒岚览票 - 命令方式使用说明"));
    QStringList lines;
    for (const std::string& line : HelpWindow::lines())
        lines << QString::fromStdString(line);
    // The help text must equal HelpWindow::lines joined by newlines, with nothing added or
    // reflowed.
    QCOMPARE(help->text()->toPlainText(), lines.join('\n'));
    // The leading newline shows the first of those lines is empty and kept.
    QVERIFY(help->text()->toPlainText().startsWith("\n    在命令方式查询航班座位中"));

    // AgentAbout is set before the window is opened so the about label can show it. Both windows
    // are left open for the close test.
    shell_->main().state().AgentAbout = "北京蓝天航空票务中心";
    auto* about = openWindow<FrmAbout>(MenuId::mAbout, "frmAbout");
    QVERIFY(about);
    QCOMPARE(about->windowTitle(), QStringLiteral("关于 恒岚览票"));
    QCOMPARE(about->titleLabel()->text(), QStringLiteral("恒岚览票"));
    QCOMPARE(about->versionLabel()->text(), QStringLiteral("版本 3.0.1"));
    QCOMPARE(about->aboutLabel()->text(), QStringLiteral("北京蓝天航空票务中心"));
}

// File deletion is checked at once, so it must happen during close. The auxiliary windows may go
// on a later event turn, hence QTRY_VERIFY.
void ShellTest::closeDeletesTheTemporaryPages()
{
    const std::filesystem::path temp = folder_->path("YD_Temp.htm");
    QVERIFY(std::filesystem::exists(temp));
    // The help window opened in helpAndAbout is still registered at this point, so its removal
    // below is meaningful.
    QVERIFY(shell_->windows().window(WindowId::frmHelp) != nullptr);
    shell_->frame().close();
    QVERIFY(!std::filesystem::exists(temp));
    QTRY_VERIFY(shell_->windows().window(WindowId::frmHelp) == nullptr);
    QTRY_VERIFY(shell_->windows().window(WindowId::frmAbout) == nullptr);
}

YANDREL_GUI_TEST_MAIN(ShellTest)
#include "ShellTest.moc"
