// The booking session's cookies on real Qt WebEngine views: whatever way a page shown from the
// program folder leaves for the booking host, the host's cookies go with the request, SameSite
// attribute or not, exactly as they go from the host's own page; another host's never do.

#include <httplib.h>

#include <QTest>
#include <QWebEnginePage>
#include <mutex>
#include <thread>

#include "platform/Encoding.h"
#include "platform/TextFile.h"
#include "qt/QtBrowserView.h"
#include "support/GuiTestMain.h"
#include "gui/PageScript.h"
#include "gui/ViewHarness.h"
#include "support/TempProgramFolder.h"

using namespace yandrel;
using namespace yandrel::qt;
using yandrel::testing::pageScript;

namespace {

constexpr int kWait = 20000; // ms; a guard against hanging, not a measurement

// One request as the server received it.
struct Received {
    std::string method;
    std::string target; // path and query
    std::string body;
    std::string cookie;
};

// A page with every way out of it: a POST form whose submit button sits among its fields,
// GBK text, a character GBK lacks, a multi-line text and a GET form; TARGET is the server.
const char* const kPage = R"(<html><head><meta http-equiv="Content-Type" content="text/html; charset=gb2312">
<title>出发</title></head><body>
<form name=f1 method=post action="TARGET/got/post">
<input name=AVCmd value="PEK SHA/15MAR">
<input type=submit id=go name=btnQuery value="查询">
<input name=user value="模 板😀&amp;=+%">
<textarea name=note>第一行
second</textarea>
<input type=checkbox name=c value=1 checked><input type=checkbox name=d value=2>
<select name=s><option value=x>X<option value=y selected>Y</select>
</form>
<form name=f2 method=get action="TARGET/got/get"><input name=q value="CANPEK 模"></form>
<a id=link href="TARGET/got/link?x=1">link</a>
</body></html>)";

std::string pageFor(const std::string& target)
{
    std::string page = kPage;
    for (size_t at = page.find("TARGET"); at != std::string::npos; at = page.find("TARGET", at))
        page.replace(at, 6, target);
    return page;
}

// A loopback web server on one address that sets its session cookies on /login, serves the page
// above from /page (so the engine's own submission can be compared) and records everything
// sent to /got.
class CookieServer {
public:
    explicit CookieServer(const std::string& host, const std::string& cookiePrefix) : host_(host)
    {
        server_.Get("/login", [cookiePrefix](const httplib::Request&, httplib::Response& res) {
            res.set_header("Set-Cookie", cookiePrefix + "_LAX=lax; Path=/; SameSite=Lax");
            res.headers.emplace("Set-Cookie", cookiePrefix + "_STRICT=strict; Path=/; SameSite=Strict");
            res.headers.emplace("Set-Cookie", cookiePrefix + "_HTTPONLY=only; Path=/; HttpOnly; SameSite=Lax");
            res.set_content("<html><head><title>In</title></head><body>in</body></html>", "text/html");
        });
        server_.Get("/page", [this](const httplib::Request&, httplib::Response& res) {
            res.set_content(yandrel::utf8ToGb18030(pageFor(origin())), "text/html; charset=gbk");
        });
        const auto record = [this](const httplib::Request& req, httplib::Response& res) {
            std::string target = req.path;
            if (!req.params.empty()) {
                const auto q = req.target.find('?');
                target += q == std::string::npos ? "" : req.target.substr(q);
            }
            {
                std::lock_guard lock(mutex_);
                received_.push_back({req.method, target, req.body, req.get_header_value("Cookie")});
            }
            res.set_content("<html><head><title>Got</title></head><body>got</body></html>", "text/html");
        };
        server_.Get("/got/.*", record);
        server_.Post("/got/.*", record);
        port_ = server_.bind_to_any_port(host);
        thread_ = std::thread([this] { server_.listen_after_bind(); });
    }
    ~CookieServer()
    {
        server_.stop();
        thread_.join();
    }
    std::string origin() const { return "http://" + host_ + ":" + std::to_string(port_); }
    size_t count() const
    {
        std::lock_guard lock(mutex_);
        return received_.size();
    }
    Received last() const
    {
        std::lock_guard lock(mutex_);
        return received_.back();
    }

private:
    std::string host_;
    httplib::Server server_;
    std::thread thread_;
    int port_ = 0;
    mutable std::mutex mutex_;
    std::vector<Received> received_;
};

} // namespace

class SessionCookieTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void everyWayOutOfALocalPageCarriesTheHostsCookies();

private:
    void load(const std::string& url);
    Received leave(const QString& script);

    std::unique_ptr<yandrel::testing::TempProgramFolder> folder_;
    std::unique_ptr<CookieServer> booking_;
    std::unique_ptr<CookieServer> other_;
    std::unique_ptr<yandrel::testing::ViewHarness> views_;
    QtBrowserView* view_ = nullptr;
    yandrel::testing::DocumentLog events_;
};

void SessionCookieTest::initTestCase()
{
    folder_ = std::make_unique<yandrel::testing::TempProgramFolder>(false);
    booking_ = std::make_unique<CookieServer>("127.0.0.1", "BOOK");
    other_ = std::make_unique<CookieServer>("127.0.0.2", "OTHER");
    views_ = std::make_unique<yandrel::testing::ViewHarness>();
    view_ = views_->makeView(ViewId::wbQuery, events_);
    load(other_->origin() + "/login");
    load(booking_->origin() + "/login");
    // HttpOnly cookies stay out of the pages' scripts.
    QCOMPARE(pageScript(*view_, "document.cookie").toString(), QStringLiteral("BOOK_LAX=lax; BOOK_STRICT=strict"));
}

void SessionCookieTest::load(const std::string& url)
{
    QVERIFY2(yandrel::testing::ViewHarness::load(*view_, events_, url), qPrintable(events_.documents.join('\n')));
}

// Runs `script` in the page in front and returns what reached the booking server, once the
// answer is the page in front.
Received SessionCookieTest::leave(const QString& script)
{
    const size_t before = booking_->count();
    const qsizetype documents = events_.documents.size();
    pageScript(*view_, script);
    const bool arrived = QTest::qWaitFor(
        [&] { return booking_->count() > before && events_.documents.size() > documents && view_->title() == "Got"; },
        kWait);
    if (!arrived)
        qWarning("nothing reached the booking server: %s", qPrintable(script));
    return arrived ? booking_->last() : Received{};
}

void SessionCookieTest::everyWayOutOfALocalPageCarriesTheHostsCookies()
{
    const auto localPage = folder_->root() / "YD_Query.htm";
    yandrel::textfile::write(localPage, pageFor(booking_->origin()));
    const struct {
        const char* way;
        QString script;
    } ways[] = {
        {"the agent presses the submit button", QStringLiteral("document.getElementById('go').click()")},
        {"a script submits the POST form", QStringLiteral("document.forms.f1.submit()")},
        {"a script submits the GET form", QStringLiteral("document.forms.f2.submit()")},
        {"the agent follows a link", QStringLiteral("document.getElementById('link').click()")},
        {"a script sets the address",
         QStringLiteral("location.href = '%1/got/script?y=2'").arg(QString::fromStdString(booking_->origin()))},
    };
    for (const auto& way : ways) {
        // The same way out of the booking host's own page is the engine's own request.
        load(booking_->origin() + "/page");
        const Received native = leave(way.script);
        QVERIFY2(!native.method.empty(), way.way);

        load(localPage.string());
        QVERIFY(view_->locationURL().rfind("file://", 0) == 0);
        const Received sent = leave(way.script);
        QVERIFY2(!sent.method.empty(), way.way);
        QCOMPARE(QString::fromStdString(sent.method), QString::fromStdString(native.method));
        QCOMPARE(QString::fromStdString(sent.target), QString::fromStdString(native.target));
        QCOMPARE(QString::fromStdString(sent.body), QString::fromStdString(native.body));
        for (const char* cookie : {"BOOK_LAX=lax", "BOOK_STRICT=strict", "BOOK_HTTPONLY=only"})
            QVERIFY2(sent.cookie.find(cookie) != std::string::npos,
                     qPrintable(
                         QStringLiteral("%1: %2 missing from \"%3\"")
                             .arg(QLatin1String(way.way), QLatin1String(cookie), QString::fromStdString(sent.cookie))));
        QVERIFY2(sent.cookie.find("OTHER") == std::string::npos, sent.cookie.c_str());
        // What the agent sees is the booking host's answer.
        QCOMPARE(QString::fromStdString(view_->title()), QStringLiteral("Got"));
    }
}

YANDREL_GUI_TEST_MAIN(SessionCookieTest)
#include "SessionCookieTest.moc"
