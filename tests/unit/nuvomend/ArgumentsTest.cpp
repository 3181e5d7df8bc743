/*
 * Checks how the command line becomes argument text and which texts are accepted: only a list
 * address and a restart command joined by exactly one blank. Every other shape is refused with a
 * message from messages. argumentText builds the text from argc and argv. checkArguments returns
 * an ArgumentCheck whose refusal is empty exactly when its optional arguments are set.
 */
#include "nuvomend/Arguments.h"

#include <gtest/gtest.h>
#include <vector>

#include "nuvomend/Messages.h"

namespace nuvomend {
namespace {

TEST(ArgumentsTest, AcceptsExactlyTwoWordsSeparatedByOneBlank)
{
    struct Case {
        std::vector<const char*> argv;
        std::string_view refusal; // empty when accepted
    };
    // Only the last case is accepted. The program name alone gives kUrlMissing, the same refusal
    // that empty text gets below.
    const std::vector<Case> cases = {
        {{"nuvomend"}, messages::kUrlMissing},
        {{"nuvomend", "http://h.example/update_agent.asp"}, messages::kBadArguments},
        {{"nuvomend", "a", "b", "c"}, messages::kBadArguments},
        // An empty word from the launcher is two blanks in the argument text.
        {{"nuvomend", "http://h.example/update_agent.asp", "", "yandrel"}, messages::kBadArguments},
        // A word holding a blank makes three words.
        {{"nuvomend", "http://h.example/update_agent.asp yandrel", "x"}, messages::kBadArguments},
        {{"nuvomend", "http://h.example/update_agent.asp", "yandrel"}, {}},
    };
    for (const Case& c : cases) {
        const std::string text = argumentText(static_cast<int>(c.argv.size()), c.argv.data());
        const ArgumentCheck check = checkArguments(text);
        EXPECT_EQ(check.refusal, c.refusal) << "argument text: [" << text << "]";
        EXPECT_EQ(check.arguments.has_value(), c.refusal.empty()) << text;
    }
}

TEST(ArgumentsTest, TwoBlanksInTheTextAreRefused)
{
    // Both words are non-empty here, so the refusal comes from the doubled blank alone.
    EXPECT_EQ(checkArguments("http://h.example/update_agent.asp  yandrel").refusal, messages::kBadArguments);
    EXPECT_EQ(checkArguments("").refusal, messages::kUrlMissing);
}

TEST(ArgumentsTest, YandrelsCommandLineGivesListAddressAndRestartCommand)
{
    const std::vector<const char*> argv = {"nuvomend", "http://service.example/update_agent.asp", "yandrel"};
    const ArgumentCheck check = checkArguments(argumentText(3, argv.data()));
    ASSERT_TRUE(check.arguments);
    EXPECT_EQ(check.arguments->listAddress, "http://service.example/update_agent.asp");
    EXPECT_EQ(check.arguments->restartCommand, "yandrel");
}

} // namespace
} // namespace nuvomend
