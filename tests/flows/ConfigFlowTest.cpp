/*
 * Checks how the main window applies the configuration reply it fetches at start-up. Each test
 * gives a fake service a reply made of section markers and values, then starts the window. It then
 * reads the session state, the front view, the temporary page file and the stored variables. Every
 * case builds its own fakes, so nothing carries over between cases.
 */
#include <gtest/gtest.h>

#include "store/Tables.h"
#include "support/FakeWebMainWindow.h"

namespace yandrel::testing {
namespace {

// The five session values a reply can set, compared field by field so a failure names the field.
struct Expected {
    std::string plan, planServerURL, homePage, agentID, agentAbout;
};

// Copies the values in the same order as Expected's members, because the aggregate initialisation
// is positional.
Expected valuesOf(const SessionState& s)
{
    return {s.Plan, s.PlanServerURL, s.HomePage, s.AgentID, s.AgentAbout};
}

void expectEqual(const Expected& got, const Expected& want)
{
    EXPECT_EQ(got.plan, want.plan);
    EXPECT_EQ(got.planServerURL, want.planServerURL);
    EXPECT_EQ(got.homePage, want.homePage);
    EXPECT_EQ(got.agentID, want.agentID);
    EXPECT_EQ(got.agentAbout, want.agentAbout);
}

TEST(ConfigFlow, RepliesSetTheValuesAndShowTheHomePage)
{
    // The home page the state keeps when the reply names none, made from the default host.
    const std::string host = "http://" + Deployment{}.defaultHost;
    struct Case {
        const char* name;
        std::vector<std::string> reply;
        Expected want;
    };
    const std::vector<Case> cases = {
        {"every section",
         {"<P>config</P>", "[AgentID]", "A-17", "[HomePage]", "http://home.test/", "[AgentAbout]", "东方 旅行社",
          "[ServerSelect]", "plan.test:81", "[Plan]", "B"},
         {"B", "http://plan.test:81", "http://home.test/", "A-17", "东方 旅行社"}},
        {"plan before server", {"[Plan]", "C", "[ServerSelect]", "plan.test"}, {"C", "plan.test", host, "", ""}},
        {"a value line holding a later marker",
         {"[ServerSelect]", "s.test", "[HomePage]", "http://home.test/[Plan]", "A", "[AgentID]", "id"},
         {"A", "http://s.test", "http://home.test/[Plan]", "id", ""}},
        {"missing home page", {"[ServerSelect]", "s.test", "[Plan]", "A"}, {"A", "http://s.test", host, "", ""}},
        {"lower-case plan", {"[ServerSelect]", "s.test", "[Plan]", "a"}, {"a", "s.test", host, "", ""}},
        {"plan with a trailing blank", {"[ServerSelect]", "s.test", "[Plan]", "A "}, {"A ", "s.test", host, "", ""}},
        {"markup around values is kept", {"[AgentAbout]", " <B>about</B> "}, {"", "", host, "", " <B>about</B> "}},
        // An empty address is no page: the agent sees a blank one, never a folder listing.
        {"empty home page", {"[HomePage]", "", "[Plan]", "A"}, {"A", "http://", "", "", ""}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FakeWebMainWindow w;
        FakeWebService service(w.web, w.deployment.defaultHost, w.deployment);
        service.config(c.reply);
        // A home page is served only when one is expected; an empty one must end as about:blank,
        // checked below.
        if (!c.want.homePage.empty())
            w.web.page(c.want.homePage, "首页");
        w.start();

        expectEqual(valuesOf(w.main.state()), c.want);
        EXPECT_EQ(w.web.front(), ViewId::wbLogin);
        const FakeWebView& login = w.web.fake(ViewId::wbLogin);
        // The streamed address explains a failed title check.
        EXPECT_EQ(login.title(), c.want.homePage.empty() ? "" : "首页") << login.locationURL();
        if (c.want.homePage.empty()) {
            EXPECT_EQ(login.locationURL(), "about:blank");
        }
        // In every case, YD_Temp.htm holds exactly one empty line after start-up.
        EXPECT_EQ(w.fileLines("YD_Temp.htm"), std::vector<std::string>{""});
        Database db = w.main.context().store.service();
        // `value_or("")` lets a variable that was never stored compare equal to an expected empty
        // value.
        EXPECT_EQ(tables::readVariable(db, "AgentID").value_or(""), c.want.agentID);
        EXPECT_EQ(tables::readVariable(db, "AgentAbout").value_or(""), c.want.agentAbout);
    }
}

TEST(ConfigFlow, ValuesWithQuotesAreStored)
{
    FakeWebMainWindow w;
    FakeWebService service(w.web, w.deployment.defaultHost, w.deployment);
    // Single and double quotes must reach the stored variables unchanged.
    service.config({"[AgentID]", "O'Neil \"7\"", "[AgentAbout]", "Tom's 旅行社"});
    w.start();
    Database db = w.main.context().store.service();
    EXPECT_EQ(tables::readVariable(db, "AgentID"), Field("O'Neil \"7\""));
    EXPECT_EQ(tables::readVariable(db, "AgentAbout"), Field("Tom's 旅行社"));
}

TEST(ConfigFlow, AMissingSectionStoresTheEarlierValueAgain)
{
    FakeWebMainWindow w;
    {
        Database db = w.main.context().store.service();
        // The value is stored before start-up, in its own scope, so that connection is released
        // before the window runs. A reply without an [AgentID] section must keep it, both in the
        // state and in the store.
        tables::updateVariable(db, "AgentID", "stored-id");
    }
    FakeWebService service(w.web, w.deployment.defaultHost, w.deployment);
    service.config({"[AgentAbout]", "about"});
    w.start();
    EXPECT_EQ(w.main.state().AgentID, "stored-id");
    Database db = w.main.context().store.service();
    EXPECT_EQ(tables::readVariable(db, "AgentID"), Field("stored-id"));
}

TEST(ConfigFlow, NoReplyLeavesTheStartPageAndNoPlan)
{
    FakeWebMainWindow w;
    // Without a reply, the front view keeps its start-up title and the plan stays empty.
    w.start(); // the configuration address is not answered
    EXPECT_EQ(w.front().title(), "运行初始化");
    EXPECT_EQ(w.main.state().Plan, "");
}

TEST(ConfigFlow, TheNewAccountPageGetsTheAgentIdentifier)
{
    FakeWebMainWindow w;
    FakeWebService service(w.web, w.deployment.defaultHost, w.deployment);
    service.config({"[AgentID]", "A-17"});
    // Two pages are served, the exact new-account address and a variant with a query string. Only
    // the first one may have its AgentID field filled.
    w.web.html(service.url("/jpcxAddNew.htm"),
               "<html><head><title>新帐号</title></head><body><form name=f method=post action=/add.asp>"
               "<input name=AgentID value=''><input name=Name value='x'></form></body></html>");
    w.web.html(service.url("/jpcxAddNew.htm?x=1"),
               "<html><head><title>新帐号</title></head><body><input name=AgentID value=''></body></html>");
    w.start();

    w.web.fake(ViewId::wbLogin).navigate(service.url("/jpcxAddNew.htm"));
    w.web.settle();
    // AgentID gets the value from the reply, while the form's other fields keep the values the
    // page brought.
    EXPECT_EQ(w.web.fake(ViewId::wbLogin).fieldValue("AgentID"), "A-17");
    EXPECT_EQ(w.web.fake(ViewId::wbLogin).fieldValue("Name"), "x");

    // Only that exact address.
    w.web.fake(ViewId::wbLogin).navigate(service.url("/jpcxAddNew.htm?x=1"));
    w.web.settle();
    EXPECT_EQ(w.web.fake(ViewId::wbLogin).fieldValue("AgentID"), "");
}

} // namespace
} // namespace yandrel::testing
