// The browser-view adapter on real Qt WebEngine pages: local GBK pages written from the
// fixtures and a loopback HTTP server that counts what reaches it.

#include <httplib.h>

#include <QApplication>
#include <QTest>
#include <QTimer>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWidget>
#include <atomic>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <sstream>
#include <thread>

#include "browser/Address.h"
#include "browser/Escape.h"
#include "platform/Encoding.h"
#include "platform/RuntimeError.h"
#include "platform/TextFile.h"
#include "qt/NavigationGuard.h"
#include "qt/QtBrowserView.h"
#include "qt/Twips.h"
#include "qt/WebProfile.h"
#include "support/GuiTestMain.h"
#include "gui/PageScript.h"
#include "support/TempProgramFolder.h"

using namespace yandrel;
using namespace yandrel::qt;
using yandrel::testing::pageScript;

namespace {

constexpr int kWait = 20000; // ms; a guard against hanging, not a measurement

// Records every event in order and lets a test act inside BeforeNavigate2 and DocumentComplete,
// as the main window's handlers do.
class Recorder : public BrowserEvents {
public:
    QStringList log;
    std::function<void(ViewId, NavigateRequest&)> onBefore;
    std::function<void(ViewId, const std::string&)> onComplete;
    int completes = 0;

    void downloadBegin(ViewId) override { log << QStringLiteral("begin"); }
    void downloadComplete(ViewId) override { log << QStringLiteral("complete"); }
    void titleChange(ViewId, const std::string& t) override
    {
        log << QStringLiteral("title:") + QString::fromStdString(t);
    }
    void beforeNavigate2(ViewId v, NavigateRequest& r) override
    {
        log << QStringLiteral("before:") + QString::fromStdString(r.url);
        if (onBefore)
            onBefore(v, r);
    }
    void documentComplete(ViewId v, const std::string& url) override
    {
        log << QStringLiteral("document:") + QString::fromStdString(url);
        ++completes;
        if (onComplete)
            onComplete(v, url);
    }
};

// Answers a page's script dialogs as the program's boxes would, and remembers them.
class ScriptBoxes : public MessageBoxes {
public:
    QStringList seen;
    void show(const std::string& text, const std::string& title, MessageIcon, std::function<void()>) override
    {
        seen << QStringLiteral("alert:%1:%2").arg(QString::fromStdString(title), QString::fromStdString(text));
    }
    bool confirm(const std::string& text) override
    {
        seen << QStringLiteral("confirm:") + QString::fromStdString(text);
        return false;
    }
    std::optional<std::string> prompt(const std::string& text, const std::string& value) override
    {
        seen << QStringLiteral("prompt:%1:%2").arg(QString::fromStdString(text), QString::fromStdString(value));
        return std::string("typed");
    }
};

// A loopback HTTP server on a free port that records the posts it receives.
class TestServer {
public:
    TestServer()
    {
        server_.Get("/done", [](const httplib::Request&, httplib::Response& res) {
            res.set_content("<html><head><title>Done</title></head><body>done</body></html>", "text/html");
        });
        server_.Get("/jpcxLogout.asp", [](const httplib::Request&, httplib::Response& res) {
            res.set_content("<html><head><title>Logout</title></head><body>bye</body></html>", "text/html");
        });
        server_.Get("/form", [](const httplib::Request&, httplib::Response& res) {
            res.set_content("<html><head><title>Form</title></head><body><form method=post action=\"/post\">"
                            "<input name=AVCmd value=PEKSHA><input type=submit id=go></form></body></html>",
                            "text/html");
        });
        server_.Get("/untitled", [](const httplib::Request&, httplib::Response& res) {
            res.set_content("<html><body><p>no title</p></body></html>", "text/html");
        });
        server_.Post("/post", [this](const httplib::Request& req, httplib::Response& res) {
            {
                std::lock_guard lock(mutex_);
                bodies_.push_back(req.body);
            }
            posts_++;
            res.set_content("<html><head><title>Posted</title></head><body>ok</body></html>", "text/html");
        });
        port_ = server_.bind_to_any_port("127.0.0.1");
        thread_ = std::thread([this] { server_.listen_after_bind(); });
    }
    ~TestServer()
    {
        server_.stop();
        thread_.join();
    }
    std::string url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port_) + path; }
    int posts() const { return posts_; }
    std::string lastBody() const
    {
        std::lock_guard lock(mutex_);
        return bodies_.empty() ? std::string() : bodies_.back();
    }

private:
    httplib::Server server_;
    std::thread thread_;
    int port_ = 0;
    std::atomic<int> posts_{0};
    mutable std::mutex mutex_;
    std::vector<std::string> bodies_;
};

std::string fixture(const char* name)
{
    std::ifstream in(std::filesystem::path(YANDREL_GUI_FIXTURES) / name, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

void replaceAll(std::string& s, const std::string& from, const std::string& to)
{
    for (size_t at = s.find(from); at != std::string::npos; at = s.find(from, at + to.size()))
        s.replace(at, from.size(), to);
}

} // namespace

class BrowserViewTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanup();
    void snapshotBeforeDocumentComplete();
    void fieldWriteReachesThePage();
    void submittedFieldsReachBeforeNavigate2BeforeThePageLeaves();
    void navigationInsideBeforeNavigate2DropsTheSubmission();
    void scriptSubmitRaisesBeforeNavigate2FromTheMirror();
    void untitledAndFailedPages();
    void aReleasedSubmissionNeverLeavesOnceTheProgramNavigated();
    void addressesAreReportedAsTheViewLoadedThem();
    void emptyOrRelativeAddressShowsABlankPage();
    void scriptDialogsAreTheProgramsBoxes();

private:
    void loadAndWait(const std::string& url);
    void waitForDocument(const QString& url);
    std::string writePage(const char* fixtureName, const char* fileName);

    std::unique_ptr<testing::TempProgramFolder> folder_;
    std::unique_ptr<TestServer> server_;
    std::unique_ptr<QWebEngineProfile> profile_; // outlives the pages on it
    std::unique_ptr<QWidget> host_;
    NavigationGuard guard_;
    Twips twips_{96, 96};
    QtBrowserView* view_ = nullptr;
    Recorder events_;
    ScriptBoxes boxes_;
};

void BrowserViewTest::initTestCase()
{
    folder_ = std::make_unique<testing::TempProgramFolder>(false);
    server_ = std::make_unique<TestServer>();
    profile_.reset(makeWebProfile(nullptr));
    host_ = std::make_unique<QWidget>();
    host_->resize(800, 600);
    view_ = new QtBrowserView(ViewId::wbQuery, profile_.get(), guard_, twips_, host_.get());
    view_->setBounds({0, 0, 12000, 9000});
    view_->setEvents(&events_);
    view_->setScriptDialogs(&boxes_);
    host_->show();
}

void BrowserViewTest::cleanup()
{
    events_.onBefore = nullptr;
    events_.onComplete = nullptr;
    events_.log.clear();
}

std::string BrowserViewTest::writePage(const char* fixtureName, const char* fileName)
{
    std::string page = fixture(fixtureName);
    replaceAll(page, "POST_TARGET", server_->url("/post"));
    const auto path = folder_->root() / fileName;
    textfile::write(path, page); // GBK on disk, as the program writes its pages
    return path.string();
}

void BrowserViewTest::loadAndWait(const std::string& url)
{
    view_->navigate(url);
    waitForDocument(QtBrowserView::toUrl(url).toString());
}

void BrowserViewTest::waitForDocument(const QString& url)
{
    const QString entry = QStringLiteral("document:") + url;
    QVERIFY2(QTest::qWaitFor([&] { return events_.log.contains(entry); }, kWait), qPrintable(events_.log.join('\n')));
}

void BrowserViewTest::snapshotBeforeDocumentComplete()
{
    const std::string path = writePage("result_table.htm", "YD_Result.htm");
    std::string title, url, body;
    events_.onComplete = [&](ViewId, const std::string&) {
        title = view_->title();
        url = view_->locationURL();
        body = view_->bodyInnerHtml();
    };
    // The name in other letter case still finds the file.
    std::string asNamed = path;
    replaceAll(asNamed, "YD_Result.htm", "yd_RESULT.HTM");
    view_->navigate(asNamed);
    QCOMPARE(events_.log.value(0),
             QStringLiteral("before:") + QUrl::fromLocalFile(QString::fromStdString(path)).toString());
    QVERIFY(QTest::qWaitFor([&] { return events_.completes > 0 && !body.empty(); }, kWait));

    QCOMPARE(QString::fromStdString(title), QStringLiteral("ams.airbooking.test 航班结果显示"));
    QCOMPARE(QString::fromStdString(url), QUrl::fromLocalFile(QString::fromStdString(path)).toString());
    const qsizetype begin = events_.log.indexOf(QStringLiteral("begin"));
    const qsizetype titled = events_.log.indexOf(QStringLiteral("title:ams.airbooking.test 航班结果显示"));
    const qsizetype complete = events_.log.indexOf(QStringLiteral("complete"));
    QVERIFY2(begin > 0 && titled > begin && complete > titled && events_.log.last().startsWith("document:"),
             qPrintable(events_.log.join('\n')));

    // Each cell on a line of its own, in the form the conversion reads.
    const std::vector<std::string> lines = textfile::splitLines(body);
    const auto has = [&](const std::string& line) {
        return std::find(lines.begin(), lines.end(), line) != lines.end();
    };
    QVERIFY2(has("<TD>8</TD>"), body.c_str());
    QVERIFY2(has("<TD>&nbsp;</TD>"), body.c_str());
    QVERIFY2(has("<TD>&gt;9</TD>"), body.c_str());
    QVERIFY2(has("<TD>A</TD>"), body.c_str());
    QVERIFY2(has("<TD rowSpan=3>选择</TD>"), body.c_str());
    QVERIFY2(has("<TD rowSpan=3>航空<BR>公司</TD>"), body.c_str());
    QVERIFY2(has("<TD colSpan=29>舱位</TD></TR>"), body.c_str());
    QVERIFY2(has("<TD width=35>08:00</TD>"), body.c_str());
    QVERIFY2(has("<TD><INPUT type=radio name=c1 value=Y></TD></TR></TBODY></TABLE></FORM>"), body.c_str());
    QVERIFY2(has("<TD><A href=\"AirCompany.asp?code=CA\">CA1501</A></TD>"), body.c_str());
    QVERIFY2(has("<TR class=av_avinfo_info>"), body.c_str());
    QVERIFY2(body.find("<TABLE width=1172 border=0 cellPadding=20 cellSpacing=0>") != std::string::npos, body.c_str());
    QVERIFY2(body.find("<TABLE width=1172 border=1 bgColor=#dddddd>") != std::string::npos, body.c_str());
    QVERIFY2(has("<P>备注：以上价格仅供参考</P>"), body.c_str());
    for (const std::string& line : lines) {
        size_t cells = 0;
        for (size_t at = line.find("<TD"); at != std::string::npos; at = line.find("<TD", at + 1))
            ++cells;
        QVERIFY2(cells <= 1, line.c_str());
    }
}

void BrowserViewTest::fieldWriteReachesThePage()
{
    loadAndWait(writePage("form_page.htm", "YD_Query.htm"));
    QCOMPARE(QString::fromStdString(view_->fieldValue("DepCity1")), QStringLiteral("CAN"));
    QCOMPARE(QString::fromStdString(view_->fieldValue("RetDate")), QString()); // found by id

    view_->setFieldValue("AVCmd", "CANPEK/01JAN/CA");
    view_->setFieldValue("RetDate", "05JAN");
    QCOMPARE(QString::fromStdString(view_->fieldValue("AVCmd")), QStringLiteral("CANPEK/01JAN/CA"));
    QCOMPARE(
        pageScript(*view_, "document.forms[0].AVCmd.value + '|' + document.getElementById('RetDate').value").toString(),
        QStringLiteral("CANPEK/01JAN/CA|05JAN"));

    // A field the page lacks, or a name several fields share, cannot be read or written.
    for (const char* name : {"NoSuchField", "pick"}) {
        QVERIFY_THROWS_EXCEPTION(RuntimeError, view_->fieldValue(name));
        QVERIFY_THROWS_EXCEPTION(RuntimeError, view_->setFieldValue(name, "x"));
    }
}

void BrowserViewTest::submittedFieldsReachBeforeNavigate2BeforeThePageLeaves()
{
    loadAndWait(writePage("form_page.htm", "YD_Query.htm"));
    const int postsBefore = server_->posts();
    std::string avCmd, avCmdCopy, postData, url;
    int postsSeen = -1;
    events_.onBefore = [&](ViewId, NavigateRequest& r) {
        url = r.url;
        postData = r.postData;
        avCmd = view_->fieldValue("AVCmd");
        avCmdCopy = view_->fieldValue("AVCmdCopy");
        postsSeen = server_->posts();
    };
    // The agent types the command and presses the submit button.
    pageScript(*view_, "var f = document.forms[0].AVCmd; f.value = 'canpek'; "
                       "f.dispatchEvent(new Event('input', {bubbles: true})); document.getElementById('go').click();");
    waitForDocument(QString::fromStdString(server_->url("/post")));
    QCOMPARE(QString::fromStdString(view_->title()), QStringLiteral("Posted"));

    QCOMPARE(QString::fromStdString(url), QString::fromStdString(server_->url("/post")));
    QCOMPARE(QString::fromStdString(avCmd), QStringLiteral("canpek"));
    QCOMPARE(QString::fromStdString(avCmdCopy), QStringLiteral("CANPEK")); // derived by the page on submit
    QCOMPARE(postsSeen, postsBefore);                                      // the page had not left yet
    QVERIFY2(postData.find("AVCmd=canpek") != std::string::npos, postData.c_str());
    QCOMPARE(server_->posts(), postsBefore + 1);
    const std::string sent = server_->lastBody();
    QVERIFY2(sent.find("AVCmd=canpek") != std::string::npos && sent.find("AVCmdCopy=CANPEK") != std::string::npos &&
                 sent.find("btnQuery=") != std::string::npos,
             sent.c_str());
}

void BrowserViewTest::navigationInsideBeforeNavigate2DropsTheSubmission()
{
    loadAndWait(writePage("form_page.htm", "YD_Query.htm"));
    const int postsBefore = server_->posts();
    bool intercepted = false;
    events_.onBefore = [&](ViewId, NavigateRequest& r) {
        if (r.url == server_->url("/post") && !intercepted) {
            intercepted = true;
            view_->navigate("about:blank"); // a cached answer: the submission is replaced
        }
    };
    pageScript(*view_, "document.forms[0].AVCmd.value = 'CANPEK'; document.getElementById('go').click();");
    waitForDocument(QStringLiteral("about:blank"));
    QVERIFY(intercepted);
    QCOMPARE(QString::fromStdString(view_->locationURL()), QStringLiteral("about:blank"));
    QVERIFY(events_.log.contains(QStringLiteral("document:about:blank")));

    // Another request to the same server has been answered: a post, had one been sent, would
    // have reached it first.
    events_.onBefore = nullptr;
    loadAndWait(server_->url("/done"));
    QCOMPARE(QString::fromStdString(view_->title()), QStringLiteral("Done"));
    QCOMPARE(server_->posts(), postsBefore);

    // about:blank on a blank view completes like any load.
    loadAndWait("about:blank");
    const qsizetype blanks = events_.log.count(QStringLiteral("document:about:blank"));
    view_->navigate("about:blank");
    QVERIFY(QTest::qWaitFor([&] { return events_.log.count(QStringLiteral("document:about:blank")) > blanks; }, kWait));
}

void BrowserViewTest::scriptSubmitRaisesBeforeNavigate2FromTheMirror()
{
    loadAndWait(writePage("form_page.htm", "YD_Query.htm"));
    const int postsBefore = server_->posts();
    std::string avCmd;
    events_.onBefore = [&](ViewId, NavigateRequest& r) {
        if (r.url == server_->url("/post") && avCmd.empty()) {
            avCmd = view_->fieldValue("AVCmd");
            view_->navigate("about:blank");
        }
    };
    // A page script submits with form.submit(), which fires no submit event.
    pageScript(*view_, "var f = document.forms[0].AVCmd; f.value = 'SHAPEK'; "
                       "f.dispatchEvent(new Event('input', {bubbles: true})); scriptSubmit();");
    waitForDocument(QStringLiteral("about:blank"));
    QCOMPARE(QString::fromStdString(avCmd), QStringLiteral("SHAPEK"));
    QCOMPARE(QString::fromStdString(view_->locationURL()), QStringLiteral("about:blank"));
    events_.onBefore = nullptr;
    loadAndWait(server_->url("/done"));
    QCOMPARE(server_->posts(), postsBefore);
}

void BrowserViewTest::untitledAndFailedPages()
{
    // A page without a title has the empty title, not the address Chromium shows for it.
    loadAndWait(server_->url("/untitled"));
    QCOMPARE(QString::fromStdString(view_->title()), QString());
    QVERIFY(!events_.log.filter(QStringLiteral("title:")).isEmpty());
    for (const QString& entry : events_.log.filter(QStringLiteral("title:")))
        QCOMPARE(entry, QStringLiteral("title:"));

    // Port 9 is refused by Chromium without a connection: an error page, not the address.
    const int before = events_.completes;
    view_->navigate("http://127.0.0.1:9/ManageSystem/air/BookIndex.asp");
    QVERIFY(QTest::qWaitFor([&] { return events_.completes > before; }, kWait));
    QVERIFY2(view_->locationURL().find("BookIndex") == std::string::npos, view_->locationURL().c_str());
}

// A web page's submission that BeforeNavigate2 let go is released to the page again; when the
// program navigates the view before the released submission reaches the navigation check, the
// program's navigation wins and nothing is posted.
void BrowserViewTest::aReleasedSubmissionNeverLeavesOnceTheProgramNavigated()
{
    loadAndWait(server_->url("/form"));
    const int postsBefore = server_->posts();
    bool released = false;
    events_.onBefore = [&](ViewId, NavigateRequest& r) {
        if (r.url != server_->url("/post") || released)
            return;
        released = true;
        // Right after the handler returned the program shows another page, from inside another
        // view's navigation check: its load starts a turn later, after the released submission
        // may have reached its own check.
        QTimer::singleShot(0, view_, [this] {
            NavigationGuard::Scope inside(guard_);
            view_->navigate(server_->url("/done"));
        });
    };
    pageScript(*view_, "document.getElementById('go').click();");
    waitForDocument(QString::fromStdString(server_->url("/done")));
    QVERIFY(released);
    QCOMPARE(QString::fromStdString(view_->title()), QStringLiteral("Done"));
    events_.onBefore = nullptr;
    // A later request to the same server has been answered: a post, had one been sent, would
    // have reached it first.
    loadAndWait(server_->url("/untitled"));
    QVERIFY2(server_->posts() == postsBefore, qPrintable(events_.log.join('\n')));
}

// The logout address of an account whose name holds a blank and whose password is a GBK
// character whose bytes are valid UTF-8 too: the view reports it as it loaded it, so the
// program's comparison with the address it wrote holds. A host written with capitals is
// reported in lower case, and still compares equal.
void BrowserViewTest::addressesAreReportedAsTheViewLoadedThem()
{
    const std::string port = server_->url("").substr(std::string("http://127.0.0.1").size());
    const std::string logout = "/jpcxLogout.asp?User=" + percentEncode("agent one") + "&Pass=" + percentEncode("模");
    for (const std::string& written : {server_->url(logout), "http://LocalHost" + port + logout}) {
        const int before = events_.completes;
        view_->navigate(written);
        QVERIFY(QTest::qWaitFor([&] { return events_.completes > before && view_->title() == "Logout"; }, kWait));
        const std::string reported = view_->locationURL();
        QVERIFY2(sameAddress(reported, written), (reported + " / " + written).c_str());
        QVERIFY2(reported.find("User=agent%20one&Pass=%C4%A3") != std::string::npos, reported.c_str());
    }
}

// An empty address (an empty home page in the configuration, a page that could not be written)
// or a relative one names no page: a blank page, never a listing of a folder.
void BrowserViewTest::emptyOrRelativeAddressShowsABlankPage()
{
    for (const std::string address : {"", ".", "YD_Temp.htm"}) {
        loadAndWait(server_->url("/done"));
        const int before = events_.completes;
        view_->navigate(address);
        QVERIFY(QTest::qWaitFor([&] { return events_.completes > before; }, kWait));
        QCOMPARE(QString::fromStdString(view_->locationURL()), QStringLiteral("about:blank"));
        QCOMPARE(QString::fromStdString(view_->title()), QString());
    }
}

// A local page's alert (the timetable's "请按 F8 返回"), confirm and prompt go to the program's
// boxes, which show its own title (an empty title here), not the page's file address.
void BrowserViewTest::scriptDialogsAreTheProgramsBoxes()
{
    loadAndWait(writePage("form_page.htm", "YD_TimeTable.htm"));
    boxes_.seen.clear();
    const QVariant answers = pageScript(*view_, "alert('请按 F8 返回'); var c = confirm('继续吗？'); "
                                                "var p = prompt('名字', 'x'); c + '|' + p");
    QCOMPARE(answers.toString(), QStringLiteral("false|typed"));
    QCOMPARE(boxes_.seen, (QStringList{QStringLiteral("alert::请按 F8 返回"), QStringLiteral("confirm:继续吗？"),
                                       QStringLiteral("prompt:名字:x")}));
}

YANDREL_GUI_TEST_MAIN(BrowserViewTest)
#include "BrowserViewTest.moc"
