// What Qt and the browser engine draw themselves is Chinese: message box buttons, the engine's
// error pages, script dialogs. With YANDREL_SCREENSHOTS=DIR the test saves pictures of a box
// and of an error page there.

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QTest>
#include <QTimer>
#include <QWebEngineProfile>
#include <QWebEngineView>
#include <QWidget>

#include "platform/TextFile.h"
#include "qt/AgentLanguage.h"
#include "qt/NavigationGuard.h"
#include "qt/QtBrowserView.h"
#include "qt/Twips.h"
#include "qt/WebProfile.h"
#include "gui/PageScript.h"
#include "support/TempProgramFolder.h"

using namespace yandrel;
using namespace yandrel::qt;
using yandrel::testing::pageScript;

namespace {

constexpr int kWait = 20000; // ms; a guard against hanging, not a measurement

class Completions : public BrowserEvents {
public:
    int documents = 0;
    void downloadBegin(ViewId) override {}
    void downloadComplete(ViewId) override {}
    void titleChange(ViewId, const std::string&) override {}
    void beforeNavigate2(ViewId, NavigateRequest&) override {}
    void documentComplete(ViewId, const std::string&) override { ++documents; }
};

void saveScreenshot(QWidget* widget, const char* name)
{
    const QString folder = qEnvironmentVariable("YANDREL_SCREENSHOTS");
    if (!folder.isEmpty())
        widget->grab().save(folder + QLatin1Char('/') + QLatin1String(name));
}

} // namespace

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
    std::unique_ptr<QWebEngineProfile> profile_;
    std::unique_ptr<QWidget> host_;
    NavigationGuard guard_;
    Twips twips_{96, 96};
    QtBrowserView* view_ = nullptr;
    Completions events_;
};

void AgentLanguageTest::initTestCase()
{
    folder_ = std::make_unique<yandrel::testing::TempProgramFolder>(false);
    profile_.reset(makeWebProfile(nullptr));
    host_ = std::make_unique<QWidget>();
    host_->resize(800, 600);
    view_ = new QtBrowserView(ViewId::wbShow, profile_.get(), guard_, twips_, host_.get());
    view_->setBounds({0, 0, 12000, 9000});
    view_->setEvents(&events_);
    host_->show();
}

void AgentLanguageTest::load(const std::string& url)
{
    const int before = events_.documents;
    view_->navigate(url);
    QVERIFY(QTest::qWaitFor([&] { return events_.documents > before; }, kWait));
}

void AgentLanguageTest::messageBoxButtonsReadChinese()
{
    QMessageBox box(QMessageBox::NoIcon, QStringLiteral("恒岚览票"), QStringLiteral("登录失败！"),
                    QMessageBox::Ok | QMessageBox::Cancel);
    QCOMPARE(box.button(QMessageBox::Ok)->text(), QStringLiteral("确定"));
    QCOMPARE(box.button(QMessageBox::Cancel)->text(), QStringLiteral("取消"));
    box.show();
    saveScreenshot(&box, "message-box.png");
}

void AgentLanguageTest::theEnginesErrorPageIsChinese()
{
    load((folder_->root() / "YD_Missing.htm").string());
    QString text;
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
    // The alert runs an event loop of its own inside the wait for the script: a timer reads it.
    QStringList seen;
    QTimer watch;
    connect(&watch, &QTimer::timeout, this, [&] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* box = qobject_cast<QMessageBox*>(w); box && box->isVisible()) {
                for (QAbstractButton* button : box->buttons())
                    seen << box->text() + QLatin1Char('|') + button->text();
                box->accept();
            }
    });
    watch.start(100);
    pageScript(*view_, "document.getElementById('back').click(); true");
    QVERIFY(QTest::qWaitFor([&] { return !seen.isEmpty(); }, kWait));
    QCOMPARE(seen, QStringList{QStringLiteral("请按 F8 返回|确定")});
}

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
