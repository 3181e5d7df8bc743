// What Qt and the browser engine draw themselves is Chinese: message box buttons, the engine's
// error pages, script dialogs. With YANDREL_SCREENSHOTS=DIR the test saves pictures of a box
// and of an error page there.

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QTest>
#include <QWidget>

#include "platform/TextFile.h"
#include "qt/AgentLanguage.h"
#include "qt/QtBrowserView.h"
#include "gui/MessageBoxCloser.h"
#include "gui/PageScript.h"
#include "gui/ViewHarness.h"
#include "support/TempProgramFolder.h"

using namespace yandrel;
using namespace yandrel::qt;
using yandrel::testing::pageScript;

namespace {

constexpr int kWait = 20000; // ms; a guard against hanging, not a measurement

// Does nothing unless YANDREL_SCREENSHOTS is set; the picture is saved into that folder under the
// given name, and the result of save is ignored, so a failed save never fails the test.
void saveScreenshot(QWidget* widget, const char* name)
{
    const QString folder = qEnvironmentVariable("YANDREL_SCREENSHOTS");
    if (!folder.isEmpty())
        widget->grab().save(folder + QLatin1Char('/') + QLatin1String(name));
}

} // namespace

// Every slot works on the one view that initTestCase makes, so the slots share its page and its
// DocumentLog, and the Chinese they check appears only because main sets the locale and installs
// the translations before any widget exists.
class AgentLanguageTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void messageBoxButtonsReadChinese();
    void theEnginesErrorPageIsChinese();
    void scriptAlertsAreChinese();

private:
    void load(const std::string& url);

    std::unique_ptr<yandrel::testing::TempProgramFolder> folder_;
    std::unique_ptr<yandrel::testing::ViewHarness> views_;
    QtBrowserView* view_ = nullptr;
    yandrel::testing::DocumentLog events_;
};

// The view is made once for all slots; view_ keeps only the pointer makeView returns.
void AgentLanguageTest::initTestCase()
{
    folder_ = std::make_unique<yandrel::testing::TempProgramFolder>(false);
    views_ = std::make_unique<yandrel::testing::ViewHarness>();
    view_ = views_->makeView(ViewId::wbShow, events_);
}

// A failing QVERIFY returns only from load itself, so the calling slot goes on and its own later
// checks are what fail.
void AgentLanguageTest::load(const std::string& url)
{
    QVERIFY(yandrel::testing::ViewHarness::load(*view_, events_, url));
}

void AgentLanguageTest::messageBoxButtonsReadChinese()
{
    // The box gets plain Ok and Cancel buttons with no text of their own, so their labels can come
    // only from Qt's installed translation.
    QMessageBox box(QMessageBox::NoIcon, QStringLiteral("恒岚览票"), QStringLiteral("登录失败！"),
                    QMessageBox::Ok | QMessageBox::Cancel);
    QCOMPARE(box.button(QMessageBox::Ok)->text(), QStringLiteral("确定"));
    QCOMPARE(box.button(QMessageBox::Cancel)->text(), QStringLiteral("取消"));
    // The box is shown, not executed, so grab draws it without the test waiting on a modal loop.
    box.show();
    saveScreenshot(&box, "message-box.png");
}

void AgentLanguageTest::theEnginesErrorPageIsChinese()
{
    // YD_Missing.htm is never written, so the engine itself must answer with its own error page.
    load((folder_->root() / "YD_Missing.htm").string());
    QString text;
    // The text is polled because the error page arrives later and may at first have no body; kWait
    // only bounds the wait.
    QVERIFY(QTest::qWaitFor(
        [&] {
            text = pageScript(*view_, "document.body ? document.body.innerText : ''").toString();
            return !text.isEmpty();
        },
        kWait));
    QVERIFY2(text.contains(QStringLiteral("无法访问您的文件")), qPrintable(text));
    saveScreenshot(view_->widget(), "error-page.png");
}

void AgentLanguageTest::scriptAlertsAreChinese()
{
    const auto page = folder_->root() / "YD_TimeTable.htm";
    textfile::write(page, "<html><head><title>航班时刻查询结果</title></head><body>"
                          "<a id=back href=\"javascript:alert('请按 F8 返回');\">请按F8返回</a></body></html>");
    load(page.string());
    // The closer exists before the click, so it already records the box the alert opens, its text
    // and its button labels.
    yandrel::testing::MessageBoxCloser boxes;
    pageScript(*view_, "document.getElementById('back').click(); true");
    QVERIFY(QTest::qWaitFor([&] { return !boxes.texts.isEmpty(); }, kWait));
    QCOMPARE(boxes.texts, QStringList{QStringLiteral("请按 F8 返回")});
    QCOMPARE(boxes.buttons, QStringList{QStringLiteral("确定")});
}

// Order matters: Qt requires the shared OpenGL attribute before QApplication is built, the agent
// locale is also set before it, and translations go on the app before any test makes a widget.
int main(int argc, char** argv)
{
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    yandrel::qt::setAgentLocale();
    QApplication app(argc, argv);
    yandrel::qt::installAgentTranslations(app);
    AgentLanguageTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "AgentLanguageTest.moc"
