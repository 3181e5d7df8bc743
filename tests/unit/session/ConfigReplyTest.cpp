/*
 * Table-driven cases for applyConfigReply, which scans the reply lines for bracketed section
 * markers and takes the line after a marker as that section's value in SessionState. Each case
 * starts with HomePage set to "home" and every other field empty, so an unchanged "home" shows the
 * HomePage marker was not applied.
 */
#include "session/ConfigReply.h"

#include <gtest/gtest.h>

namespace yandrel {
namespace {

TEST(ConfigReply, SectionsAndTheirEdges)
{
    struct Case {
        const char* name;
        std::vector<std::string> lines;
        std::string agentID, homePage, agentAbout, planServerURL, plan;
    };
    const Case cases[] = {
        {"nothing but noise", {"<P>", "AgentID", "[agentid]", "x"}, "", "home", "", "", ""},
        {"marker anywhere in the line", {"<B>[AgentID]</B>", " 7 "}, " 7 ", "home", "", "", ""},
        {"server then plan gets the prefix",
         {"[ServerSelect]", "s.test", "[Plan]", "B"},
         "",
         "home",
         "",
         "http://s.test",
         "B"},
        {"plan then server keeps it bare", {"[Plan]", "B", "[ServerSelect]", "s.test"}, "", "home", "", "s.test", "B"},
        {"a second plan adds a second prefix",
         {"[ServerSelect]", "s", "[Plan]", "A", "[Plan]", "C"},
         "",
         "home",
         "",
         "http://http://s",
         "C"},
        {"a value holding an earlier marker is only a value",
         {"[Plan]", "[AgentID]", "x"},
         "",
         "home",
         "",
         "",
         "[AgentID]"},
        {"a value holding a later marker is read as that marker too",
         {"[AgentID]", "id [AgentAbout]", "about", "tail"},
         "id [AgentAbout]",
         "home",
         "about",
         "",
         ""},
        {"the value line, not the marker line, meets the later markers",
         {"[AgentID][HomePage]", "v1", "v2"},
         "v1",
         "home",
         "",
         "",
         ""},
        {"a marker on the last line changes nothing", {"[AgentID]", "id", "[HomePage]"}, "id", "home", "", "", ""},
        {"an empty value line empties the value", {"[HomePage]", ""}, "", "", "", "", ""},
        {"lone LF stays inside a line", {"[AgentID]\nnot a break", "v"}, "v", "home", "", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh state for each case keeps one case's values from leaking into the next.
        SessionState s;
        s.HomePage = "home";
        applyConfigReply(c.lines, s);
        EXPECT_EQ(s.AgentID, c.agentID);
        EXPECT_EQ(s.HomePage, c.homePage);
        EXPECT_EQ(s.AgentAbout, c.agentAbout);
        EXPECT_EQ(s.PlanServerURL, c.planServerURL);
        EXPECT_EQ(s.Plan, c.plan);
    }
}

} // namespace
} // namespace yandrel
