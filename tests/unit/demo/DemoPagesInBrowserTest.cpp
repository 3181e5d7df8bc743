// The demo's pages loaded in the program's real browser view (Qt WebEngine), read back the way
// the program reads them: the body re-serialised in the old component's form must keep the
// lines the fare conversion, the configuration parser and the row rewrite walk.

#include <QApplication>
#include <QTest>
#include <QWebEngineProfile>
#include <QWidget>
#include <regex>

#include "demo/DemoService.h"
#include "support/GuiTestMain.h"
#include "platform/Encoding.h"
#include "qt/NavigationGuard.h"
#include "qt/QtBrowserView.h"
#include "qt/Twips.h"
#include "qt/WebProfile.h"
#include "unit/demo/ConversionWalk.h"

using namespace yandrel;
using yandrel::demo::testing::ConversionWalk;

namespace {

constexpr int kWait = 30000; // ms; a guard against hanging, not a measurement

// Counts documentComplete callbacks and ignores the other events; load compares the count before
// and after a navigation to know that the page has finished.
class CompleteCounter : public BrowserEvents {
public:
    int completes = 0;
    void downloadBegin(ViewId) override {}
    void downloadComplete(ViewId) override {}
    void titleChange(ViewId, const std::string&) override {}
    void beforeNavigate2(ViewId, NavigateRequest&) override {}
    void documentComplete(ViewId, const std::string&) override { ++completes; }
};

// Drops leading and trailing empty lines and every line carrying the data-update-time marker. The
// served body and the browser-read body are then compared on the rest.
std::vector<std::string> trimmed(std::vector<std::string> lines)
{
    while (!lines.empty() && lines.front().empty())
        lines.erase(lines.begin());
    while (!lines.empty() && lines.back().empty())
        lines.pop_back();
    std::erase_if(lines, [](const std::string& l) { return l.find("数据更新时间") != std::string::npos; });
    return lines;
}

} // namespace

// A Qt Test class in which initTestCase builds one demo service and one browser view that all
// three test slots share, in the order they run; cleanupTestCase releases them.
class DemoPagesInBrowserTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void availabilityAnswerKeepsItsLines();
    void configurationReplyKeepsItsLines();
    void partnerAnswerRowsKeepTheirCells();

private:
    std::string load(const std::string& url);

    std::unique_ptr<demo::DemoService> service_;
    std::unique_ptr<QWebEngineProfile> profile_;
    std::unique_ptr<QWidget> host_;
    qt::NavigationGuard guard_;
    qt::Twips twips_{96, 96};
    // A plain pointer; host_ is passed to the view as its parent.
    qt::QtBrowserView* view_ = nullptr;
    CompleteCounter events_;
};

void DemoPagesInBrowserTest::initTestCase()
{
    demo::DemoOptions options;
    options.log = false;
    service_ = std::make_unique<demo::DemoService>(options);
    service_->start();
    profile_.reset(qt::makeWebProfile(nullptr));
    host_ = std::make_unique<QWidget>();
    host_->resize(1280, 800);
    view_ = new qt::QtBrowserView(ViewId::wbQuery, profile_.get(), guard_, twips_, host_.get());
    // At 1440 twips per inch and 96 dpi, 19000 by 12000 twips is about 1267 by 800 pixels, which
    // fits the 1280 by 800 host.
    view_->setBounds({0, 0, 19000, 12000});
    view_->setEvents(&events_);
    host_->show();
}

void DemoPagesInBrowserTest::cleanupTestCase()
{
    // host_, the view's parent, is released before the service is stopped.
    host_.reset();
    service_.reset();
}

std::string DemoPagesInBrowserTest::load(const std::string& url)
{
    // The count is taken before navigating, so only a documentComplete from this navigation ends
    // the wait. On timeout the method only warns and returns whatever body the view holds.
    const int before = events_.completes;
    view_->navigate(url);
    if (!QTest::qWaitFor([&] { return events_.completes > before; }, kWait))
        qWarning("no DocumentComplete for %s", url.c_str());
    return view_->bodyInnerHtml();
}

void DemoPagesInBrowserTest::availabilityAnswerKeepsItsLines()
{
    const auto& h = service_->hosts();
    // Logging in on the service host first gives the browser profile the session cookies the
    // booking host checks; the login answer sets both the service's and the booking system's
    // cookie.
    load("http://" + h.service + "/chkLogin.asp?txtuser=plana&txtpass=demo");
    const std::string query = "/ManageSystem/air/AvQuery.asp?AVCmd=CANCTU&RetDate=.";
    const std::string body = load("http://" + h.booking + query);
    QCOMPARE(QString::fromStdString(view_->title()), QStringLiteral("ams.airbooking.test 航班结果显示"));

    // The body as the browser re-serialises it must still pass the walk, with two segments for
    // this return query (RetDate=.) and flights in the first.
    const ConversionWalk walk = ConversionWalk::fromBody(body);
    QVERIFY2(walk.problems.empty(), (walk.problems.empty() ? body : walk.problems.front()).c_str());
    QCOMPARE(walk.segments, 2);
    QVERIFY(!walk.flights[0].empty());

    // The browser gives back, line for line, the body the booking system sent.
    httplib::Client client("http://" + h.service);
    // The same login and query are repeated over plain HTTP, sending only the AMSSESSION cookie,
    // to get the bytes the booking system serves. That body is decoded from GB18030 before it is
    // split.
    const auto login = client.Post("/chkLogin.asp", "txtuser=plana&txtpass=demo", "application/x-www-form-urlencoded");
    QVERIFY(login);
    std::string cookie;
    for (size_t i = 0; i < login->get_header_value_count("Set-Cookie"); ++i) {
        const std::string c = login->get_header_value("Set-Cookie", i);
        if (c.starts_with("AMSSESSION="))
            cookie = c.substr(0, c.find(';'));
    }
    httplib::Client booking("http://" + h.booking);
    const auto served = booking.Get(query.c_str(), {{"Cookie", cookie}});
    QVERIFY(served);
    const std::vector<std::string> sent = trimmed(ConversionWalk::bodyLines(gb18030ToUtf8(served->body)));
    const std::vector<std::string> got = trimmed(ConversionWalk::splitLines(body));
    // Compared line by line first, so a failure shows the first differing pair; the counts are
    // compared after.
    for (size_t i = 0; i < std::min(sent.size(), got.size()); ++i)
        QVERIFY2(sent[i] == got[i], ("sent: " + sent[i] + "\ngot:  " + got[i]).c_str());
    QCOMPARE(got.size(), sent.size());
}

void DemoPagesInBrowserTest::configurationReplyKeepsItsLines()
{
    const auto& h = service_->hosts();
    const std::vector<std::string> lines =
        ConversionWalk::splitLines(load("http://" + h.service + "/Yandrel_Config.asp?User=planc"));
    // The reply's lines must read, in order, "[ServerSelect]", the plan host, "[Plan]", then C for
    // the planc account. The at + 3 check keeps at[3] in range.
    const auto at = std::find(lines.begin(), lines.end(), "[ServerSelect]");
    QVERIFY2(at != lines.end() && at + 3 < lines.end(), "no [ServerSelect] line");
    QCOMPARE(QString::fromStdString(at[1]), QString::fromStdString(h.plan));
    QCOMPARE(QString::fromStdString(at[2]), QStringLiteral("[Plan]"));
    QCOMPARE(QString::fromStdString(at[3]), QStringLiteral("C"));
}

void DemoPagesInBrowserTest::partnerAnswerRowsKeepTheirCells()
{
    const auto& h = service_->hosts();
    load("http://" + h.planC + "/");
    // The partner site's home page is visited first, because its search answers only within the
    // session that visit opens.
    QCOMPARE(QString::fromStdString(view_->title()), QStringLiteral("darereruvi"));
    const std::string body = load("http://" + h.planC + "/b2c/AvSearch.asp?AVCmd=PEKSHA");
    QCOMPARE(QString::fromStdString(view_->title()), QStringLiteral("darereruvi"));
    // clang-format off
    const std::regex cell(R"re(^<TD class=c>[A-Z]<BR>(<INPUT onclick="selectFlight\(this\)" type=radio [^>]*>(&gt;9|[1-9])|0)<BR>(\d+|--)</TD>(</TR>(</TBODY></TABLE>)?)?$)re");
    // clang-format on
    const std::vector<std::string> lines = ConversionWalk::splitLines(body);
    int rows = 0, cells = 0;
    // Each row starts at an exact "<TR class=av_avinfo_info>" line. Its class cells are the
    // consecutive "<TD class=c>" lines starting six lines further on, and each must match cell.
    for (size_t i = 0; i < lines.size(); ++i) {
        if (lines[i] != "<TR class=av_avinfo_info>")
            continue;
        ++rows;
        for (size_t k = i + 6; k < lines.size() && lines[k].starts_with("<TD class=c>"); ++k, ++cells)
            QVERIFY2(std::regex_match(lines[k], cell), lines[k].c_str());
    }
    // At least one row, and more class cells in total than three per row.
    QVERIFY2(rows > 0 && cells > rows * 3, body.c_str());
    // The one-line script and the decoration the filter rules remove are still there to remove.
    QVERIFY(body.find("<SCRIPT language=javascript>function selectFlight") != std::string::npos);
    QVERIFY(body.find("朝阳区") != std::string::npos);
}

YANDREL_GUI_TEST_MAIN(DemoPagesInBrowserTest)
#include "DemoPagesInBrowserTest.moc"
