// The window-system side of the shell without any page: the frame's menus, sizes in twips,
// status line, timers, message boxes, the once-only auxiliary windows, close and quit.

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QTest>
#include <QTimer>

#include "app/MainLayout.h"
#include "support/GuiTestMain.h"
#include "qt/FrameShell.h"
#include "qt/MainFrame.h"
#include "qt/NavigationGuard.h"
#include "qt/QtMessageBoxes.h"
#include "qt/QtTimers.h"
#include "qt/QtWindows.h"

using namespace yandrel;
using namespace yandrel::qt;

// Each slot builds its own MainFrame, QtTimers or QtWindows as locals, and the class has no
// members. So no slot depends on what another left behind.
class MainFrameTest : public QObject {
    Q_OBJECT
private slots:
    void shortcutsReachTheHandlerOnlyWhenEnabled();
    void sizesAreTwipsThroughTheLogicalDpi();
    void statusLabelsStayWholeAtEverySize();
    void timersTickOnlyWhenEnabledWithAnInterval();
    void messageBoxHasOkOnlyWithTitleAndIcon();
    void messageBoxInsideANavigationCheckDoesNotBlock();
    void auxiliaryWindowsExistOnce();
    void closeRunsTheCloseHandlingQuitDoesNot();
};

// Three items go into two top menus, the third added disabled. Every MenuId that reaches onMenu is
// recorded in order. The keys are sent as key clicks on the frame, so the frame must be the active
// window first.
void MainFrameTest::shortcutsReachTheHandlerOnlyWhenEnabled()
{
    MainFrame frame;
    QMenu* start = frame.addTopMenu("mStart", "开始");
    QMenu* operate = frame.addTopMenu("mOperate", "操作");
    frame.addMenuItem(start, MenuId::mlogin, "mlogin", "登录", "F2", true);
    frame.addMenuItem(start, MenuId::mReset, "mReset", "重置", "F1", true);
    frame.addMenuItem(operate, MenuId::mReQuery, "mReQuery", "重新查询", "F8", false);
    std::vector<MenuId> chosen;
    frame.onMenu = [&](MenuId id) { chosen.push_back(id); };
    frame.show();
    frame.activateWindow();
    // Key clicks go to the active window. Without this wait, F2 and F1 could be lost and the
    // comparison below would fail for reasons unrelated to the menus.
    QVERIFY(QTest::qWaitForWindowActive(&frame));

    QCOMPARE(frame.action(MenuId::mlogin)->shortcut(), QKeySequence(Qt::Key_F2));
    QTest::keyClick(&frame, Qt::Key_F2);
    QTest::keyClick(&frame, Qt::Key_F8); // disabled: nothing
    QTest::keyClick(&frame, Qt::Key_F1);
    // F8 belongs to the disabled item, so only F2 and F1 arrive, in the order they were pressed.
    QCOMPARE(chosen, (std::vector<MenuId>{MenuId::mlogin, MenuId::mReset}));

    // FrameShell wraps this same frame, so enabling the item through it changes the action that F8
    // reaches. The next F8 therefore appends mReQuery.
    FrameShell shell(frame);
    shell.setEnabled(MenuId::mReQuery, true);
    QTest::keyClick(&frame, Qt::Key_F8);
    QCOMPARE(chosen.back(), MenuId::mReQuery);

    // The first label keeps the caption set on the frame. The second shows the text later passed
    // to the shell's setStatus, replacing the second caption given here.
    frame.setStatusCaptions("状态：", "完成");
    shell.setStatus("正在连接……");
    QCOMPARE(frame.label1()->text(), QStringLiteral("状态："));
    QCOMPARE(frame.label2()->text(), QStringLiteral("正在连接……"));
}

// Sizes go in as twips and the frame converts them with its own Twips. The checks compare against
// t rather than fixed pixel counts, so they hold at any screen DPI.
void MainFrameTest::sizesAreTwipsThroughTheLogicalDpi()
{
    MainFrame frame;
    std::vector<std::pair<int, int>> resized;
    frame.onResized = [&](int w, int h) { resized.emplace_back(w, h); };
    FrameShell(frame).setSize(8000, 6000);
    frame.show();
    QVERIFY(QTest::qWaitForWindowExposed(&frame));
    const Twips& t = frame.twips();
    // frameGeometry includes the window border, so the twip size given to setSize is the outer
    // size, not the client area.
    QCOMPARE(frame.frameGeometry().width(), t.toPixelsX(8000));
    QCOMPARE(frame.frameGeometry().height(), t.toPixelsY(6000));
    // onResized reports the size back in twips, converted from whole pixels.
    QVERIFY(!resized.empty());
    // A pixel is at most one twip-pixel step away from the size asked for.
    QVERIFY(std::abs(resized.back().first - 8000) <= t.fromPixelsX(1));
    // For example, at 96 dpi 8000 twips becomes 533 pixels, which reads back as 7995 twips. That
    // is within one 15-twip pixel step.
    QVERIFY(std::abs(resized.back().second - 6000) <= t.fromPixelsY(1));

    // 6000 - 950 = 5050 twips is the top given for the labels. The frame converts it with the same
    // Twips, so label2's pixel y equals toPixelsY(5050).
    frame.placeStatusLabels(6000 - 950);
    QCOMPARE(frame.label2()->y(), t.toPixelsY(5050));

    // 15 twips a pixel at 96 dpi, half that on a screen of twice the logical DPI.
    QCOMPARE(Twips(96, 96).toPixelsX(8000), 533);
    // At 192 dpi a pixel is 7.5 twips, so 6000 twips is exactly 800 pixels.
    QCOMPARE(Twips(192, 192).toPixelsY(6000), 800);
    // At 144 dpi a pixel is 10 twips, so 100 pixels read back as 1000 twips.
    QCOMPARE(Twips(144, 144).fromPixelsX(100), 1000);
}

// The labels follow the bottom edge as the layout says, and stay whole inside the client area
// at every size, even when this window's menu bar takes more height than the old one's.
void MainFrameTest::statusLabelsStayWholeAtEverySize()
{
    MainFrame frame;
    // A 40-pixel menu bar font makes the bar far taller than usual, which squeezes the client area
    // the labels must fit into.
    frame.menuBar()->setStyleSheet(QStringLiteral("QMenuBar { font-size: 40px; }"));
    frame.addTopMenu(QStringLiteral("mFile"), QStringLiteral("系统"));
    // On every resize the layout's labelTop for the new twip size is fed back to the frame. The
    // frame itself never decides where the labels go.
    frame.onResized = [&](int w, int h) { frame.placeStatusLabels(MainLayout::forWindow(w, h).labelTop); };
    FrameShell(frame).setSize(8000, 6000);
    frame.show();
    QVERIFY(QTest::qWaitForWindowExposed(&frame));
    // The list covers sizes both larger and smaller than the starting 8000 x 6000, so growing and
    // shrinking are both exercised.
    for (const auto& [w, h] :
         std::vector<std::pair<int, int>>{{8000, 6000}, {16000, 12000}, {30000, 20000}, {3000, 1500}}) {
        FrameShell(frame).setSize(w, h);
        // The resize and the onResized callback happen through the event loop. This short wait
        // lets the labels move before they are measured.
        QTest::qWait(50);
        const QRect client = frame.client()->rect();
        for (QLabel* label : {frame.label1(), frame.label2()})
            QVERIFY2(client.contains(QRect(label->pos(), QSize(1, label->height()))),
                     qPrintable(QStringLiteral("%1x%2: label at %3, height %4, client %5")
                                    .arg(w)
                                    .arg(h)
                                    .arg(label->y())
                                    .arg(label->height())
                                    .arg(client.height())));
    }
}

// running() reports whether a timer is actually ticking, and onTick receives the id of each timer
// that fires. The cases check that an interval and the enabled flag are both needed.
void MainFrameTest::timersTickOnlyWhenEnabledWithAnInterval()
{
    QtTimers timers;
    std::vector<TimerId> ticks;
    timers.onTick = [&](TimerId id) { ticks.push_back(id); };

    timers.setInterval(TimerId::Timer1, 0); // design-time: no interval, never ticks
    QVERIFY(!timers.running(TimerId::Timer1));
    // After an interval is given, disabling the timer still keeps it stopped, so the enabled flag
    // counts on its own.
    timers.setInterval(TimerId::Timer1, 2000);
    timers.setEnabled(TimerId::Timer1, false);
    QVERIFY(!timers.running(TimerId::Timer1));

    // tmrRefresh was never disabled, so giving it an interval is enough to start it.
    timers.setInterval(TimerId::tmrRefresh, 20);
    QVERIFY(timers.running(TimerId::tmrRefresh));
    // Waiting for two ticks shows the timer repeats rather than firing once. The 5000 ms bound is
    // only a guard against hanging.
    QVERIFY(QTest::qWaitFor([&] { return ticks.size() >= 2; }, 5000));
    // Timer1 is disabled at this point, so every tick recorded so far must come from tmrRefresh.
    QVERIFY(std::all_of(ticks.begin(), ticks.end(), [](TimerId id) { return id == TimerId::tmrRefresh; }));
    timers.setEnabled(TimerId::tmrRefresh, false);
    QVERIFY(!timers.running(TimerId::tmrRefresh));

    timers.setInterval(TimerId::Timer1, 20);
    timers.setEnabled(TimerId::Timer1, true);
    // tmrRefresh is now stopped. Once Timer1 has both an interval and the enabled flag, the newest
    // tick must be from Timer1.
    QVERIFY(QTest::qWaitFor([&] { return ticks.back() == TimerId::Timer1; }, 5000));
}

void MainFrameTest::messageBoxHasOkOnlyWithTitleAndIcon()
{
    MainFrame frame;
    frame.show();
    // The second argument is the title used when a box is shown with an empty title, as the second
    // box below shows.
    QtMessageBoxes boxes(&frame, "恒岚览票");

    // Records what each box looked like while it was up.
    struct Seen {
        QString title, text;
        QMessageBox::Icon icon = QMessageBox::NoIcon;
        int buttons = 0;
        Qt::WindowModality modality = Qt::NonModal;
    };
    std::vector<Seen> seen;
    int closed = 0;
    // Reads the box while it is up, then presses OK as the agent would.
    const auto answer = [&] {
        // QTRY_VERIFY polls while processing events, which gives the box time to appear under the
        // frame.
        QTRY_VERIFY(frame.findChild<QMessageBox*>("messageBox") != nullptr);
        auto* box = frame.findChild<QMessageBox*>("messageBox");
        seen.push_back(
            {box->windowTitle(), box->text(), box->icon(), int(box->buttons().size()), box->windowModality()});
        box->button(QMessageBox::Ok)->click();
        // Waiting until the box is gone keeps the next findChild from picking up this one again.
        QTRY_VERIFY(frame.findChild<QMessageBox*>("messageBox") == nullptr);
    };
    // The first argument becomes the box text and the second its title. The lambda is the
    // follow-up, which counts closings.
    boxes.show("登录失败的说明", "登录失败！", MessageIcon::Critical, [&] { ++closed; });
    QCOMPARE(closed, 0); // show returned with the box up; the follow-up waits for OK
    answer();
    QCOMPARE(closed, 1);
    // With an empty title and an empty follow-up, the box still shows and can be answered.
    boxes.show("程序已经重置！", "", MessageIcon::None, {});
    answer();
    QCOMPARE(seen.size(), size_t(2));
    QCOMPARE(seen[0].title, QStringLiteral("登录失败！"));
    QCOMPARE(seen[0].text, QStringLiteral("登录失败的说明"));
    QCOMPARE(seen[0].icon, QMessageBox::Critical);
    // The number of buttons, not their kind, is stored, so exactly one button is offered.
    QCOMPARE(seen[0].buttons, 1);
    QCOMPARE(seen[0].modality, Qt::WindowModal);
    QCOMPARE(seen[1].title, QStringLiteral("恒岚览票"));
    QCOMPARE(seen[1].icon, QMessageBox::NoIcon);
}

// While a NavigationGuard::Scope is alive, show returns at once. The box outlives the scope and is
// answered here directly, with no timer involved.
void MainFrameTest::messageBoxInsideANavigationCheckDoesNotBlock()
{
    MainFrame frame;
    frame.show();
    NavigationGuard guard;
    QtMessageBoxes boxes(&frame, "恒岚览票");
    {
        NavigationGuard::Scope inside(guard);
        boxes.show("不阻塞", "", MessageIcon::None, {}); // returns without waiting for OK
    }
    // Because show did not wait, the box is still open here and can be inspected and closed by
    // hand.
    QMessageBox* box = frame.findChild<QMessageBox*>("messageBox");
    QVERIFY(box && box->isVisible());
    QCOMPARE(box->text(), QStringLiteral("不阻塞"));
    box->button(QMessageBox::Ok)->click();
    QTRY_VERIFY(frame.findChild<QMessageBox*>("messageBox") == nullptr);
}

// QtWindows builds a window from its registered factory on the first show and reuses it while it
// exists. Close destroys it, so the next show calls the factory again. built counts the factory
// calls.
void MainFrameTest::auxiliaryWindowsExistOnce()
{
    QtWindows windows;
    int built = 0;
    windows.add(WindowId::frmHelp, [&] {
        ++built;
        auto* w = new QWidget;
        w->setWindowTitle(QStringLiteral("help %1").arg(built));
        return w;
    });
    windows.show(WindowId::frmHelp);
    QWidget* first = windows.window(WindowId::frmHelp);
    QVERIFY(first && first->isVisible());
    // A second show while the window exists must not call the factory.
    windows.show(WindowId::frmHelp);
    QCOMPARE(built, 1);
    QCOMPARE(windows.window(WindowId::frmHelp), first);

    // QPointer becomes null once the widget is destroyed, which is how the destruction is
    // observed.
    QPointer<QWidget> closed = first;
    windows.close(WindowId::frmHelp);
    QCOMPARE(windows.window(WindowId::frmHelp), nullptr);
    // QTRY_VERIFY allows the destruction to happen on a later turn of the event loop.
    QTRY_VERIFY(closed.isNull()); // destroyed, to be built afresh
    windows.show(WindowId::frmHelp);
    QCOMPARE(built, 2);
    windows.close(WindowId::frmHelp);

    windows.show(WindowId::frmAbout); // a window nobody registered: nothing happens
    QCOMPARE(windows.window(WindowId::frmAbout), nullptr);
}

// The frame's own close path calls onClosing once and hides the window. quit ends the program
// without that path, so onClosing stays uncalled even when the window is closed afterwards.
void MainFrameTest::closeRunsTheCloseHandlingQuitDoesNot()
{
    {
        MainFrame frame;
        int closings = 0;
        frame.onClosing = [&] { ++closings; };
        frame.show();
        // A temporary FrameShell is enough here. It acts on the frame it wraps and is then
        // discarded.
        FrameShell(frame).close();
        QCOMPARE(closings, 1);
        QVERIFY(!frame.isVisible());
    }
    {
        MainFrame frame;
        int closings = 0;
        frame.onClosing = [&] { ++closings; };
        frame.show();
        FrameShell(frame).quit();
        frame.close(); // the window goes away as the program ends
        QCOMPARE(closings, 0);
    }
}

YANDREL_GUI_TEST_MAIN(MainFrameTest)
#include "MainFrameTest.moc"
