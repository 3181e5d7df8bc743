// The plan-C filter end to end on real views: a partner's result page loaded in a source view
// is filtered into regexp_result.htm and shown in a target view; the agent must see the
// availability rows, and the appended right-click script must be live.

#include <QApplication>
#include <QTest>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWidget>

#include "convert/FilterC.h"
#include "platform/Clock.h"
#include "platform/TextFile.h"
#include "qt/NavigationGuard.h"
#include "qt/QtBrowserView.h"
#include "qt/Twips.h"
#include "qt/WebProfile.h"
#include "query/RightClickScript.h"
#include "support/GuiTestMain.h"
#include "gui/PageScript.h"
#include "gui/ViewHarness.h"
#include "store/Database.h"
#include "support/TempProgramFolder.h"

using namespace yandrel;
using namespace yandrel::qt;
using yandrel::testing::pageScript;

namespace {

constexpr int kWait = 20000; // ms; a guard against hanging, not a measurement

// A source view whose body is given as text: a body as no browser would serialise it (a
// script left open at the end) can reach the filter only this way.
class GivenBody : public BrowserView {
public:
    explicit GivenBody(std::string body) : body_(std::move(body)) {}
    // The same id as source_, so the filter gets the same view id whether the body comes from a
    // loaded page or from here.
    ViewId id() const override { return ViewId::WbQueryC; }
    void navigate(const std::string&) override {}
    void navigate2(const std::string&) override {}
    std::string locationURL() const override { return "about:blank"; }
    std::string title() const override { return {}; }
    // Only the body carries data; every other override returns an empty or fixed value or does
    // nothing.
    std::string bodyInnerHtml() const override { return body_; }
    std::string fieldValue(const std::string&) const override { return {}; }
    void setFieldValue(const std::string&, const std::string&) override {}
    void zOrder(int) override {}
    void setBounds(const Bounds&) override {}
    Bounds bounds() const override { return {}; }

private:
    std::string body_;
};

// Two availability rows with CRLF line ends: CZ3101 with cabins Y and B, MU5101 with cabin F, each
// cabin cell holding letter, radio, seats and price split by BR; every data row uses this table,
// so only the script around it changes.
const char* const kTable = "<TABLE class=av_avinfo cellSpacing=1>\r\n<TBODY>\r\n"
                           "<TR class=av_avinfo_info>\r\n<TD class=flt>CZ3101</TD>\r\n"
                           "<TD class=c>Y<BR><INPUT type=radio name=c1>9<BR>1250</TD>\r\n"
                           "<TD class=c>B<BR><INPUT type=radio name=c2>&gt;9<BR>980</TD>\r\n"
                           "</TR>\r\n<TR class=av_avinfo_info>\r\n<TD class=flt>MU5101</TD>\r\n"
                           "<TD class=c>F<BR><INPUT type=radio name=c3>2<BR>2400</TD>\r\n"
                           "</TR>\r\n</TBODY></TABLE>\r\n";

} // namespace

class FilteredPageTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void rowsShowAndTheAppendedScriptRuns_data();
    void rowsShowAndTheAppendedScriptRuns();

private:
    QtBrowserView* makeView(ViewId id, yandrel::testing::DocumentLog& events);
    void waitForDocument(const yandrel::testing::DocumentLog& events, const std::string& path);

    std::unique_ptr<testing::TempProgramFolder> folder_;
    std::unique_ptr<ProgramFolder> programFolder_; // the store and the filter keep references
    std::unique_ptr<SettableClock> clock_;
    // Declared after programFolder_ and clock_, so it is destroyed before them while the
    // references it holds are still valid.
    std::unique_ptr<Store> store_;
    std::unique_ptr<QWebEngineProfile> profile_; // outlives the pages on it
    std::unique_ptr<QWidget> host_;
    NavigationGuard guard_;
    Twips twips_{96, 96};
    yandrel::testing::DocumentLog sourceEvents_, targetEvents_;
    QtBrowserView* source_ = nullptr;
    QtBrowserView* target_ = nullptr;
};

// With 1440 twips to the inch and 96 pixels to the inch, 12000 by 9000 twips is 800 by 600 pixels,
// the size host_ is given.
QtBrowserView* FilteredPageTest::makeView(ViewId id, yandrel::testing::DocumentLog& events)
{
    auto* view = new QtBrowserView(id, profile_.get(), guard_, twips_, host_.get());
    view->setBounds({0, 0, 12000, 9000});
    view->setEvents(&events);
    return view;
}

void FilteredPageTest::initTestCase()
{
    folder_ = std::make_unique<testing::TempProgramFolder>();
    clock_ = std::make_unique<SettableClock>();
    programFolder_ = std::make_unique<ProgramFolder>(folder_->folder());
    store_ = std::make_unique<Store>(*programFolder_, *clock_);
    // Info is emptied and given one row, CZ cabin B with 7.5, so the only discount the filtered
    // page can show comes from this row.
    store_->reference().execute("DELETE FROM Info");
    store_->reference().execute("INSERT INTO Info (Flight, Room, Content) VALUES ('CZ', 'B', '7.5')");
    profile_.reset(makeWebProfile(nullptr));
    host_ = std::make_unique<QWidget>();
    host_->resize(800, 600);
    // The source is loaded with the partner page and the target shows the filter's output; each
    // has its own log, so a wait on one cannot be met by the other.
    source_ = makeView(ViewId::WbQueryC, sourceEvents_);
    target_ = makeView(ViewId::WBShowC, targetEvents_);
    host_->show();
}

void FilteredPageTest::waitForDocument(const yandrel::testing::DocumentLog& events, const std::string& path)
{
    // The path is put in the same URL form the view logs, so a file path can be matched; on
    // timeout the message lists every logged document.
    const QString url = QtBrowserView::toUrl(path).toString();
    QVERIFY2(QTest::qWaitFor([&] { return events.documents.contains(url); }, kWait),
             qPrintable(events.documents.join('\n')));
}

// Rows with loaded false carry bodies whose open script a browser would close or rewrite, so they
// reach the filter through GivenBody instead.
void FilteredPageTest::rowsShowAndTheAppendedScriptRuns_data()
{
    QTest::addColumn<bool>("loaded"); // the page is loaded in a real source view
    QTest::addColumn<QString>("body");
    QTest::newRow("script over several lines before the table")
        << true
        << QString::fromStdString("<P>航班</P>\r\n<SCRIPT>\r\nvar before = 1;\r\nfunction go() {}\r\n</SCRIPT>\r\n" +
                                  std::string(kTable));
    QTest::newRow("script with attributes after the table")
        << true
        << QString::fromStdString(
               std::string(kTable) +
               "<SCRIPT language=javascript>\r\nvar after = 1;\r\nfunction back() {}\r\n</SCRIPT>\r\n"
               "<P>end</P>");
    QTest::newRow("script left open after the table")
        << false << QString::fromStdString(std::string(kTable) + "<SCRIPT>\r\nvar open = 1;\r\n");
    QTest::newRow("script with attributes left open after the table")
        << false << QString::fromStdString(std::string(kTable) + "<SCRIPT language=javascript>\r\nvar open = 1;\r\n");
}

void FilteredPageTest::rowsShowAndTheAppendedScriptRuns()
{
    QFETCH(bool, loaded);
    QFETCH(QString, body);
    const std::string resultPath = (folder_->root() / "regexp_result.htm").string();
    // Cleared so the wait below needs this row's regexp_result.htm, not one logged by an earlier
    // row.
    targetEvents_.documents.clear();
    FilterC filter(*store_, *programFolder_);
    if (loaded) {
        const std::string page = (folder_->root() / "partner.htm").string();
        textfile::write(page, "<html><head><title>AV</title></head><body>" + body.toStdString() + "</body></html>");
        // Cleared before navigating so the wait needs this load of partner.htm to complete.
        sourceEvents_.documents.clear();
        source_->navigate(page);
        waitForDocument(sourceEvents_, page);
        filter.FilterPage(*source_, *target_, RightClickScript);
    } else {
        GivenBody given(body.toStdString());
        filter.FilterPage(given, *target_, RightClickScript);
    }
    // The filter's output is shown in the target as regexp_result.htm in the program folder, and
    // the checks below run only once that document has completed.
    waitForDocument(targetEvents_, resultPath);

    const QString shown = pageScript(*target_, "document.body.innerText").toString();
    // 7.5折 can come only from the Info row for CZ and cabin B, which matches the B cabin of
    // CZ3101; no discount is looked for on MU5101, which has no Info row.
    for (const char* text : {"CZ3101", "1250", "7.5折", "MU5101", "2400"})
        QVERIFY2(shown.contains(QString::fromUtf8(text)),
                 qPrintable(text + QStringLiteral(" not shown in:\n") + shown));
    // Both rows of kTable must survive, no more and no fewer.
    QCOMPARE(pageScript(*target_, "document.querySelectorAll('tr.av_avinfo_info').length").toInt(), 2);
    // The appended script counts as live only if it defined a function click and set it as
    // document.onmousedown; on failure the message holds the whole written result file.
    QVERIFY2(pageScript(*target_, "typeof click === 'function' && document.onmousedown === click").toBool(),
             qPrintable(QString::fromStdString(textfile::read(resultPath))));
}

YANDREL_GUI_TEST_MAIN(FilteredPageTest)
#include "FilteredPageTest.moc"
