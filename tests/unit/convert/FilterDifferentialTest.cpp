// The shipped page operations against the literal reference (LiteralFilter.h): byte for byte
// on generated plan-C pages and on random mixtures of the pieces that make matches interact.

#include <gtest/gtest.h>

#include <random>

#include "GeneratedPages.h"
#include "LiteralFilter.h"
#include "convert/ExtractReplace.h"
#include "convert/FilterC.h"
#include "convert/FilterRules.h"
#include "convert/TrimTagText.h"
#include "platform/Clock.h"
#include "support/TempProgramFolder.h"

namespace yandrel {
namespace {

// Fixture that builds a store in a temporary program folder with a settable clock, adds discount
// rows to table Info, and loads them into the filter under test.
class FilterDifferential : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The rows go in before the filter loads the table below, so both sides of each comparison
        // see them.
        Database reference = store.reference();
        // Discount texts that look like page markup, and a second row for a pair (the first wins).
        for (const auto& [flight, room, content] :
             std::vector<std::tuple<std::string, std::string, std::string>>{{"8L", "Y", "8<BR>"},
                                                                            {"8L", "B", "7</TR>x"},
                                                                            {"CZ", "B", "first"},
                                                                            {"CZ", "B", "second"},
                                                                            {"CA", "M", ">CZ3101 "},
                                                                            {"MU", "Q", "<TR class=av_avinfo_info>"}})
            reference.execute("INSERT INTO Info (Flight, Room, Content) VALUES (?, ?, ?)", {flight, room, content});
        // Called after the inserts; the line-break test repeats this call after its own insert so
        // the loaded rows include that row too.
        filter.LoadInfoTable();
        filter.LoadClassFlags();
    }

    // Compares the four operations in the order the filter runs them. Each ASSERT returns from
    // this helper at the first difference, so the failure names the earliest operation that
    // differs, and the calling loop goes on with its next page.
    void expectSameAsLiteral(const std::string& page, const std::string& what)
    {
        // Entry 27 of the built rules is the radio button rule, the 28th. Its replacement field
        // holds the inner pattern, so it is passed as the third argument, like kRadioInnerPattern
        // on the literal side.
        const FilterRule rule28 = BuildFilterRules()[27];
        ASSERT_EQ(TrimTagText(page), literal::TrimTagText(page)) << what;
        ASSERT_EQ(ExtractReplace(page, rule28.pattern, rule28.replacement),
                  literal::ExtractReplace(page, literal::kRadioPattern, literal::kRadioInnerPattern))
            << what;
        // The row rewrite is fed trimmed text because the literal FilterBody runs it after
        // TrimTagText. Both sides take filter.infoRows(), so they use the same loaded discounts.
        const std::string trimmed = TrimTagText(page);
        ASSERT_EQ(filter.RewriteAvRows(trimmed), literal::RewriteAvRows(filter.infoRows(), trimmed)) << what;
        // The whole chain runs here from the raw page, so differences in rule order or in closing
        // open elements show up only at this step.
        const std::string filtered = filter.Filter(page);
        ASSERT_EQ(filtered, literal::FilterBody(filter.infoRows(), page)) << what;
    }

    // Members are initialised in declaration order: folder comes from dir, store needs folder and
    // clock, and filter needs store and folder, so this order must be kept.
    testing::TempProgramFolder dir;
    ProgramFolder folder = dir.folder();
    SettableClock clock;
    Store store{folder, clock};
    FilterC filter{store, folder};
};

TEST_F(FilterDifferential, GeneratedPagesComeOutAsTheLiteralOperationsMakeThem)
{
    // Each seed sets the options differently. For example, seed 10 gives targetBytes 4096 + 1024 *
    // 10 = 14336, oddities on (10 % 4 = 2), fares on the next line for 3 percent of cells (10 % 3
    // = 1), bodies of 1 + 10 % 4 = 3 rows (10 % 5 = 0), and a page left open.
    for (unsigned seed = 1; seed <= 24; ++seed) {
        testing::PlanCPageOptions options;
        options.seed = seed;
        options.targetBytes = 4096 + 1024 * (seed % 12);
        options.oddities = seed % 4 != 0;
        options.faresOnNextLine = seed % 3 == 0 ? 100 : seed % 3 == 1 ? 3 : 0;
        options.rowsPerBody = seed % 5 == 0 ? 1 + seed % 4 : 0;
        options.leftOpen = seed % 2 == 0;
        expectSameAsLiteral(testing::GeneratePlanCPage(options), "seed " + std::to_string(seed));
    }
}

// Short texts made of the pieces the patterns look for, in random order and number, so that
// matches nest, repeat, and form again after a replacement.
TEST_F(FilterDifferential, RandomMixturesOfMatchPiecesComeOutAsTheLiteralOperationsMakeThem)
{
    const std::vector<std::string> pieces = {"<TR class=av_avinfo_info>",
                                             "<tr class=av_avinfo_info>",
                                             "</TR>",
                                             "</tr>",
                                             "<TD class=c>",
                                             "<td>",
                                             "</TD>",
                                             "</td>",
                                             "Y",
                                             "B",
                                             "M",
                                             "F",
                                             "<BR>",
                                             "<br>",
                                             "9",
                                             "12",
                                             "--",
                                             "&gt;9",
                                             "<INPUT type=radio name=a>",
                                             "<input x>",
                                             ">CZ3101",
                                             ">3U8881",
                                             ">8L1",
                                             " ",
                                             "  ",
                                             "\r\n",
                                             "\n",
                                             "\t",
                                             ">",
                                             "<",
                                             "x> y",
                                             "a",
                                             "[",
                                             "]",
                                             "<SCRIPT>",
                                             "<script language=x>",
                                             "</SCRIPT>",
                                             "</script>",
                                             "<!--",
                                             "-->",
                                             "\r\n9<BR>",
                                             "\r\n  12",
                                             "<INPUT"};
    // The fixed seed makes every run build the same 4000 pages. The failure message carries the
    // page text, so a failing mixture can be reproduced directly.
    std::mt19937 random(7);
    for (int round = 0; round < 4000; ++round) {
        std::string page;
        // Each page has between 1 and 60 pieces.
        const size_t count = 1 + random() % 60;
        for (size_t i = 0; i < count; ++i)
            page += pieces[random() % pieces.size()];
        expectSameAsLiteral(page, "round " + std::to_string(round) + ": " + page);
    }
}

TEST_F(FilterDifferential, DiscountTextsWithALineBreakAreRewrittenLikeTheLiteralRun)
{
    Database reference = store.reference();
    // The SQL char(13, 10) puts a CR LF inside the discount text. This checks that a discount
    // containing a line break is rewritten the same way on both sides.
    reference.execute("INSERT INTO Info (Flight, Room, Content) VALUES ('MU', 'B', 'two' || char(13, 10) || 'lines')");
    filter.LoadInfoTable();
    testing::PlanCPageOptions options;
    options.seed = 99;
    // The other options keep their defaults: oddities on, no fares on the next line, one body,
    // nothing left open.
    options.targetBytes = 16 * 1024;
    expectSameAsLiteral(testing::GeneratePlanCPage(options), "line break in a discount");
}

} // namespace
} // namespace yandrel
