/*
 * Tests FrmMain on the fake web. View events reach every handler added for that view in the order
 * added, even past one that throws, and a cancelling handler stops navigation. ResetViews blanks
 * the working views in order, clears the login flag and a menu, and leaves the front view alone.
 * MainLayout's sizes follow from the window size, going negative for tiny windows.
 */
#include "app/FrmMain.h"

#include <gtest/gtest.h>

#include "platform/RuntimeError.h"
#include "support/FakeWebMainWindow.h"

namespace yandrel::testing {
namespace {

// Records the events it gets; may throw or navigate to show how the main window copes.
class Recorder final : public ViewEventHandler {
public:
    // log is held by reference and must outlive the recorder.
    Recorder(std::string name, std::vector<std::string>& log) : name_(std::move(name)), log_(log) {}
    void titleChange(ViewId view, const std::string& title) override
    {
        log_.push_back(name_ + " title " + std::string(viewName(view)) + " " + title);
        // Logs before throwing, so the log shows the failing handler still ran.
        if (throws)
            throw RuntimeError("page gone");
    }
    void beforeNavigate2(ViewId view, NavigateRequest& request) override
    {
        log_.push_back(name_ + " before " + std::string(viewName(view)) + " " + request.url);
        // Set on every call, so flipping cancels takes effect on the next navigation.
        request.cancel = cancels;
    }
    void documentComplete(ViewId view, const std::string& url) override
    {
        log_.push_back(name_ + " complete " + std::string(viewName(view)) + " " + url);
    }
    bool throws = false;
    bool cancels = false;

private:
    std::string name_;
    std::vector<std::string>& log_;
};

TEST(FrmMain, ViewEventsReachTheHandlersOfThatViewInOrder)
{
    FakeWebMainWindow w;
    std::vector<std::string> log;
    // other is added for WBQueryB, so its absence from the log shows events go only to handlers of
    // their own view.
    Recorder first("first", log), second("second", log), other("other", log);
    w.main.addViewHandler(ViewId::wbQuery, first);
    w.main.addViewHandler(ViewId::wbQuery, second);
    w.main.addViewHandler(ViewId::WBQueryB, other);
    w.web.page("http://q.test/", "Q");
    first.throws = true; // a failing handler does not keep the next one from running

    w.web.fake(ViewId::wbQuery).navigate("http://q.test/");
    w.web.settle();
    EXPECT_EQ(log, (std::vector<std::string>{
                       "first before wbQuery http://q.test/",
                       "second before wbQuery http://q.test/",
                       "first title wbQuery Q",
                       "second title wbQuery Q",
                       "first complete wbQuery http://q.test/",
                       "second complete wbQuery http://q.test/",
                   }));

    // A handler that cancels keeps the view where it is.
    log.clear();
    second.cancels = true;
    w.web.fake(ViewId::wbQuery).navigate("http://q.test/other");
    w.web.settle();
    // The view stays at the page it had before the cancelled navigation.
    EXPECT_EQ(w.web.fake(ViewId::wbQuery).locationURL(), "http://q.test/");
}

TEST(FrmMain, ResetViewsBlanksTheNineWorkingViewsInOrder)
{
    FakeWebMainWindow w;
    w.start();
    w.main.state().LoggedIn = true;
    w.shell.menus[MenuId::mReQuery] = true;
    // WBShowC is put in front so the test can check ResetViews does not change the front view.
    w.web.fake(ViewId::WBShowC).zOrder(0);
    // Clears earlier records so navigations() holds only what ResetViews starts.
    w.web.clearRecords();

    w.main.ResetViews();
    EXPECT_FALSE(w.main.state().LoggedIn);
    EXPECT_FALSE(w.shell.menus[MenuId::mReQuery]);
    std::vector<ViewId> order;
    for (const auto& n : w.web.navigations()) {
        EXPECT_EQ(n.url, "about:blank");
        order.push_back(n.view);
    }
    EXPECT_EQ(order, std::vector<ViewId>(kWorkingViews.begin(), kWorkingViews.end()));
    EXPECT_EQ(w.web.front(), ViewId::WBShowC) << "no view is brought to the front";
}

TEST(FrmMain, LayoutArithmetic)
{
    struct Case {
        int width, height, viewWidth, viewHeight, labelTop;
    };
    // The expected values are width-120, height-1000 and viewHeight+50, with no clamping. For
    // example, 8000x6000 gives 7880, 5000 and 5050, and 100x900 gives -20, -100 and -50.
    for (const Case& c :
         {Case{8000, 6000, 7880, 5000, 5050}, Case{120, 1000, 0, 0, 50}, Case{100, 900, -20, -100, -50}}) {
        const MainLayout layout = MainLayout::forWindow(c.width, c.height);
        EXPECT_EQ(layout.viewWidth, c.viewWidth);
        EXPECT_EQ(layout.viewHeight, c.viewHeight);
        EXPECT_EQ(layout.labelTop, c.labelTop);
    }
}

} // namespace
} // namespace yandrel::testing
