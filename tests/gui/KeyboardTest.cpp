// The query page from the keyboard, on the whole program's window side with real views: the
// command field takes the keyboard whenever the query page comes in front, Up and Down recall
// the earlier commands of the cache and Esc puts back what was typed, and a cached answer shows
// its age right of Label2 until another page comes in front. The booking system is never
// reached: the command recalled has a fresh cached answer.

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QTest>
#include <QWebEngineView>
#include <filesystem>

#include "app/FrmMain.h"
#include "support/GuiTestMain.h"
#include "gui/PageScript.h"
#include "platform/Clock.h"
#include "platform/TextFile.h"
#include "query/LocalPages.h"
#include "qt/MainFrame.h"
#include "qt/QtBrowserView.h"
#include "qt/QtBrowserViews.h"
#include "qt/YandrelShell.h"
#include "store/Database.h"
#include "support/TempProgramFolder.h"

using namespace yandrel;
using namespace yandrel::qt;

namespace {

constexpr int kWait = 60000; // ms; a guard against hanging, not a measurement
constexpr const char* kDeadHost = "127.0.0.1:9";
constexpr const char* kCached = "PEKSHA/15MAR/CA";
constexpr const char* kCachedName = "20260310104200";

// A plan A query page as the service gives it: the command field, the fields the interception
// reads, a form that would go to the booking system and a script of the page that keeps a copy
// of the command as it is typed.
const char* const kQueryBody =
    "<form name=frmAV method=post action=\"http://127.0.0.1:9/ManageSystem/air/AvQuery.asp\">"
    "<input name=AVCmd value=\"\"><input name=RetDate value=\"\">"
    "<input name=DepCity1 value=\"\"><input type=hidden name=AVCmdCopy value=\"\">"
    "<input type=hidden name=RetDateCopy value=\"\"><input type=submit value=\"查询\"></form>"
    "<script>document.addEventListener('input', function () { var f = document.forms[0]; "
    "f.AVCmdCopy.value = 'COPY ' + f.AVCmd.value; });</script>";

} // namespace

class KeyboardTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void f8PutsTheKeyboardInTheCommandFieldWithItsTextSelected();
    void upAndDownRecallEarlierCommandsAndEscPutsBackTheTypedText();
    void aCachedAnswerShowsItsAgeUntilAnotherPageComesInFront();

private:
    QtBrowserView& view(ViewId id) { return shell_->views().qtView(id); }
    QString commandField()
    {
        return testing::pageScript(view(ViewId::wbQuery), "document.forms[0].AVCmd.value").toString();
    }
    bool commandFieldReady(const QString& text);
    void press(Qt::Key key) { QTest::keyClick(QApplication::focusWidget(), key); }
    void pressF8();

    std::unique_ptr<testing::TempProgramFolder> temp_;
    std::unique_ptr<ProgramFolder> folder_;
    SettableClock clock_{DateTime::fromParts(2026, 3, 10, 10, 49, 0)};
    Deployment deployment_;
    std::unique_ptr<YandrelShell> shell_;
};

void KeyboardTest::initTestCase()
{
    temp_ = std::make_unique<testing::TempProgramFolder>();
    folder_ = std::make_unique<ProgramFolder>(temp_->folder());
    {
        const Store store(*folder_, clock_);
        Database db = store.service();
        // Earlier commands: one run twice (under two return dates), the newest has a fresh answer.
        const char* const insert = "INSERT INTO AVCmdFiles (AVCmd, RetDate, AVCmdCopy, RetDateCopy, FileName, "
                                   "CreateTime, UpdateTime, LastQueryTime, QueryTime, IsNew) "
                                   "VALUES (?, ?, '', '', ?, ?, ?, ?, 1, ?)";
        auto add = [&](std::string cmd, std::string retDate, std::string name, std::string updated, std::string used,
                       std::int64_t isNew) {
            db.execute(insert, {cmd, retDate, name, updated, updated, used, isNew});
        };
        add("SHACAN/12MAR", "", "20260310090000", "2026-03-10 09:00:00", "2026-03-10 10:30:00", 0);
        add("CANPEK/13MAR/CZ", "", "20260310091000", "2026-03-10 09:10:00", "2026-03-10 10:40:00", 0);
        add("SHACAN/12MAR", "14MAR", "20260310092000", "2026-03-10 09:20:00", "2026-03-10 10:45:00", 0);
        add(kCached, "", kCachedName, "2026-03-10 10:42:00", "2026-03-10 10:48:00", 1);
    }
    std::filesystem::create_directories(folder_->path("Update"));
    textfile::writeLines(folder_->path(std::string("Update/") + kCachedName + ".htm"),
                         {"<html><head><title>航班查询结果显示</title></head><body>",
                          "<TABLE><TR><TD>CA1501</TD><TD>Y舱 9 10折</TD></TR></TABLE>", "</body></html>"});
    pages::writeQueryPage(folder_->path(pages::kQueryPage), kDeadHost, kQueryBody);
    deployment_.defaultHost = kDeadHost;

    shell_ = std::make_unique<YandrelShell>(*folder_, clock_, deployment_);
    // Logged in under plan A with a command asked before: F8 is the way to the query page.
    shell_->main().state().Plan = "A";
    shell_->main().state().CurAVCmd = "SHACAN/12MAR";
    shell_->frame().setMenuEnabled(MenuId::mReQuery, true);
    // Timer1 as start-up leaves it: 2000 ms, off until a cached answer waits.
    shell_->timers().setInterval(TimerId::Timer1, 2000);
    shell_->timers().setEnabled(TimerId::Timer1, false);
    // wbShow has shown pages before, as after a login: its page is up when the answer comes.
    textfile::writeLines(folder_->path("shown-before.htm"), {"<html><head><title>登录成功</title></head></html>"});
    view(ViewId::wbShow).navigate(folder_->path("shown-before.htm").string());
    QVERIFY(QTest::qWaitFor([&] { return view(ViewId::wbShow).title() == "登录成功"; }, kWait));
    shell_->frame().resize(900, 600);
    shell_->frame().show();
    QVERIFY(QTest::qWaitForWindowActive(&shell_->frame()));
}

bool KeyboardTest::commandFieldReady(const QString& text)
{
    // The keyboard is in wbQuery's page, and there in the command field with all of its text
    // selected: what the agent types replaces it.
    return QTest::qWaitFor(
        [&] {
            QWidget* focus = QApplication::focusWidget();
            QWidget* page = view(ViewId::wbQuery).widget();
            if (!focus || !(focus == page || page->isAncestorOf(focus)))
                return false;
            const QVariantList seen =
                testing::pageScript(view(ViewId::wbQuery), "(function (el) { return [el.name || '', el.value, "
                                                           "el.selectionStart, el.selectionEnd]; })"
                                                           "(document.activeElement)")
                    .toList();
            return seen.size() == 4 && seen[0].toString() == "AVCmd" && seen[1].toString() == text &&
                   seen[2].toInt() == 0 && seen[3].toInt() == text.size();
        },
        kWait);
}

void KeyboardTest::pressF8()
{
    QTest::keyClick(&shell_->frame(), Qt::Key_F8);
}

void KeyboardTest::f8PutsTheKeyboardInTheCommandFieldWithItsTextSelected()
{
    pressF8();
    QVERIFY(QTest::qWaitFor([&] { return shell_->views().front() == ViewId::wbQuery; }, kWait));
    QVERIFY2(commandFieldReady("SHACAN/12MAR"), "the last command, selected, in the focused command field");
}

void KeyboardTest::upAndDownRecallEarlierCommandsAndEscPutsBackTheTypedText()
{
    QTest::keyClicks(QApplication::focusWidget(), "XY");
    QTRY_COMPARE_WITH_TIMEOUT(commandField(), QString("XY"), kWait);
    // Newest first, each command once, whatever its return dates; Up stops at the oldest.
    const struct {
        Qt::Key key;
        const char* field;
    } steps[] = {{Qt::Key_Up, kCached},
                 {Qt::Key_Up, "SHACAN/12MAR"},
                 {Qt::Key_Up, "CANPEK/13MAR/CZ"},
                 {Qt::Key_Up, "CANPEK/13MAR/CZ"},
                 {Qt::Key_Down, "SHACAN/12MAR"},
                 {Qt::Key_Escape, "XY"},
                 {Qt::Key_Down, "XY"},
                 {Qt::Key_Up, kCached},
                 {Qt::Key_Down, "XY"}};
    for (const auto& step : steps) {
        press(step.key);
        QTRY_COMPARE_WITH_TIMEOUT(commandField(), QString(step.field), kWait);
        // The page's own script saw the recalled command as typed.
        QCOMPARE(testing::pageScript(view(ViewId::wbQuery), "document.forms[0].AVCmdCopy.value").toString(),
                 QString("COPY ") + step.field);
    }
    // Typing over a recalled command makes it the typed text.
    press(Qt::Key_Up);
    QTRY_COMPARE_WITH_TIMEOUT(commandField(), QString(kCached), kWait);
    QTest::keyClicks(QApplication::focusWidget(), "Z");
    QTRY_COMPARE_WITH_TIMEOUT(commandField(), QString(kCached) + "Z", kWait);
    press(Qt::Key_Up);
    QTRY_COMPARE_WITH_TIMEOUT(commandField(), QString(kCached), kWait);
    press(Qt::Key_Escape);
    QTRY_COMPARE_WITH_TIMEOUT(commandField(), QString(kCached) + "Z", kWait);
}

void KeyboardTest::aCachedAnswerShowsItsAgeUntilAnotherPageComesInFront()
{
    QLabel* age = shell_->frame().answerAge();
    QCOMPARE(age->text(), QString());
    press(Qt::Key_Up);
    QTRY_COMPARE_WITH_TIMEOUT(commandField(), QString(kCached), kWait);
    press(Qt::Key_Return);

    // Answered by the cache after the waiting page: fetched at 10:42, shown at 10:49.
    const bool shown = QTest::qWaitFor(
        [&] {
            return shell_->views().front() == ViewId::wbShow &&
                   view(ViewId::wbShow).locationURL().find(kCachedName) != std::string::npos;
        },
        kWait);
    QVERIFY(shown);
    QCOMPARE(age->text(), QString("缓存结果，查询于 10:42，7 分钟前"));
    QVERIFY(age->isVisible());
    QVERIFY(age->geometry().left() > shell_->frame().label2()->geometry().left());

    QDir().mkpath(YANDREL_BUILD_DIR "/screenshots");
    QVERIFY(shell_->frame().grab().save(YANDREL_BUILD_DIR "/screenshots/cached-answer-age.png"));

    // The next minute shows on the next tick of the keep-alive timer.
    clock_.set(DateTime::fromParts(2026, 3, 10, 10, 50, 0));
    shell_->main().tmrRefresh_Timer();
    QCOMPARE(age->text(), QString("缓存结果，查询于 10:42，8 分钟前"));

    // F8: the query page again, ready for the next command; the age is gone.
    pressF8();
    QVERIFY(QTest::qWaitFor([&] { return shell_->views().front() == ViewId::wbQuery; }, kWait));
    QCOMPARE(age->text(), QString());
    QVERIFY2(commandFieldReady(kCached), "the command just run, selected");
}

YANDREL_GUI_TEST_MAIN(KeyboardTest)
#include "KeyboardTest.moc"
