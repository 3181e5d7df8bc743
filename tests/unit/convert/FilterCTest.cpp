/*
 * Tests FilterC, which takes the body of a query view's page, rewrites it with a rule table,
 * writes the result with a script appended to regexp_result.htm in the program folder, and shows
 * that file in a second view. Discount texts come from the Info table, which must be loaded with
 * LoadInfoTable before use, and fare visibility comes from class flags loaded with LoadClassFlags.
 * The fixture builds a temporary program folder, a store over it, the filter bound to both, and a
 * fake web for the views. Further tests cover the helpers CloseOpenElements, BuildFilterRules and
 * FilterRuleMode, and a command-line tool that must give the same bytes as the program.
 */
#include "convert/FilterC.h"

#include <gtest/gtest.h>

#include "FixtureInfo.h"
#include "convert/CloseOpenElements.h"
#include "convert/FilterRules.h"
#include "platform/Clock.h"
#include "platform/TextFile.h"
#include "query/RightClickScript.h"
#include "support/FakeWeb.h"
#include "support/TempProgramFolder.h"

namespace yandrel {
namespace {

using testing::fileBytes;
using testing::fixture;

class FilterCTest : public ::testing::Test {
protected:
    // The values are bound, so quotes and letter case reach the table unchanged. The filter sees
    // new rows only after the next LoadInfoTable.
    void addInfo(const std::string& flight, const std::string& room, const std::string& content)
    {
        store.reference().execute("INSERT INTO Info (Flight, Room, Content) VALUES (?, ?, ?)", {flight, room, content});
    }

    // dir comes first because folder, store and filter are all built on it in declaration order.
    testing::TempProgramFolder dir;
    ProgramFolder folder = dir.folder();
    SettableClock clock;
    Store store{folder, clock};
    FilterC filter{store, folder};
    testing::FakeWeb web;
};

// The plan-C fixture (scripts, forms, selects, images, bracketed texts, navigation words,
// buttons, links and availability rows) against the filtered page checked by hand rule by rule.
TEST_F(FilterCTest, TheFixturePageIsFilteredIntoTheExpectedFileAndShown)
{
    // The page must be loaded and settled in WbQueryC before FilterPage reads its body.
    testing::loadInfoRows(store, fixture("planc-info.tsv"));
    web.page("http://planc.airbooking.test/av.asp", "darereruvi", textfile::read(fixture("planc-page.htm")));
    web.view(ViewId::WbQueryC).navigate2("http://planc.airbooking.test/av.asp");
    web.settle();

    // The result file is compared whole, and WBShowC must have navigated exactly once, to the
    // file's path, and be in front.
    filter.FilterPage(web.view(ViewId::WbQueryC), web.view(ViewId::WBShowC), RightClickScript);

    const auto result = folder.path("regexp_result.htm");
    EXPECT_EQ(fileBytes(result), fileBytes(fixture("planc-page.expected.htm")));
    EXPECT_EQ(web.navigationsOf(ViewId::WBShowC), std::vector<std::string>{result.string()});
    EXPECT_EQ(web.front(), ViewId::WBShowC);
}

TEST_F(FilterCTest, AViewWithoutABodyGivesAFileWithTheAppendedTextOnly)
{
    // WbQueryC was never navigated, so there is no body. The file holds only the appended text and
    // a closing CR LF, and the show view still comes to the front.
    filter.FilterPage(web.view(ViewId::WbQueryC), web.view(ViewId::WBShowC), "<p>tail</p>");
    EXPECT_EQ(textfile::read(folder.path("regexp_result.htm")), "<p>tail</p>\r\n");
    EXPECT_EQ(web.front(), ViewId::WBShowC);
}

// Scripts that span lines go whole, with or without attributes, whatever the letter case, up
// to the nearest end tag; what stands between two of them stays.
TEST_F(FilterCTest, ScriptsThatSpanLinesAreDeletedUpToTheirNearestEndTag)
{
    // The fourth case shows that text between two scripts survives. The fifth shows that braces
    // inside a script do not delay its end at the first end tag. The last shows that "<scripts>"
    // is not taken for a script tag.
    const std::pair<std::string, std::string> cases[] = {
        {"<P>a</P>\r\n<SCRIPT>\r\nvar x = 1;\r\n</SCRIPT>\r\n<TABLE><TR><TD>row</TD></TR></TABLE>",
         "<P>a</P><TABLE><TR><TD>row</TD></TR></TABLE>"},
        {"<TABLE><TR><TD>row</TD></TR></TABLE>\r\n<SCRIPT language=javascript>\r\nf();\r\n</script>\r\n<P>b</P>",
         "<TABLE><TR><TD>row</TD></TR></TABLE><P>b</P>"},
        {"<Script\r\nsrc=a.js>\r\n</sCRIPT><P>c</P>", "<P>c</P>"},
        {"<script>\r\n1\r\n</script><P>keep</P><script>\r\n2\r\n</script>", "<P>keep</P>"},
        {"<SCRIPT>{ var legacy = 1; }\r\n}}</SCRIPT><P>d</P>", "<P>d</P>"},
        {"<P>e</P><scripts>\r\n</P>", "<P>e</P><scripts></P>"}, // not a script tag
    };
    for (const auto& [body, filtered] : cases)
        EXPECT_EQ(filter.Filter(body), filtered) << body;
}

// After the rules, a comment or script that is still open is closed at the end of the text, so
// that the appended script runs.
TEST_F(FilterCTest, ACommentOrScriptLeftOpenIsClosedAtTheEnd)
{
    // An open "<!--" gets "-->" appended, and an open script gets "</script>". "<!-->" counts as
    // closed. A "-->" before the last "<!--" does not close it. A "<script" with no '>' is not an
    // open tag. When both a comment and a script are open, "-->" comes first.
    const std::pair<std::string, std::string> cases[] = {
        {"<TABLE></TABLE><!--\r\nvar open = 1;", "<TABLE></TABLE><!--\r\nvar open = 1;-->"},
        {"<!-- a --><P>x</P>", "<!-- a --><P>x</P>"},
        {"<!-- a --> <!-- b", "<!-- a --> <!-- b-->"},
        {"--> <!--", "--> <!---->"},
        {"<!-->", "<!-->"},
        {"<SCRIPT language=x>\r\nvar a;", "<SCRIPT language=x>\r\nvar a;</script>"},
        {"<script>a</SCRIPT> <Script\tsrc=b>", "<script>a</SCRIPT> <Script\tsrc=b></script>"},
        {"<script src=a></script>", "<script src=a></script>"},
        {"<scripts> <script", "<scripts> <script"},
        {"<!-- a\r\n<script src=x>", "<!-- a\r\n<script src=x>--></script>"},
    };
    for (const auto& [text, closed] : cases) {
        // CloseOpenElements works in place, so each case works on a copy.
        std::string result = text;
        CloseOpenElements(result);
        EXPECT_EQ(result, closed) << text;
    }
    // Through the whole filter: an unclosed bare script becomes an "<!--" that is closed.
    EXPECT_EQ(filter.Filter("<TABLE><TR><TD>9</TD></TR></TABLE>\r\n<SCRIPT>\r\nvar open = 1;"),
              "<TABLE><TR><TD>9</TD></TR></TABLE><!--\r\nvar open = 1;-->");
}

TEST_F(FilterCTest, TheRuleTableHasRoomForThirtyAndAppliesTwentyEight)
{
    // The table has 30 slots, but only the first kFilterRuleCount are walked. A rule counts as
    // applied when its mode parses to a non-zero number.
    const auto rules = BuildFilterRules();
    ASSERT_EQ(rules.size(), 30u);
    int applied = 0;
    for (int i = 0; i < kFilterRuleCount; ++i)
        applied += FilterRuleMode(rules[static_cast<size_t>(i)].mode) != 0;
    EXPECT_EQ(applied, 27) << "rule 5 (links) is in the table but not applied";
    EXPECT_EQ(FilterRuleMode(rules[4].mode), 0);
    // Blanks around the number are ignored, and text that is not a number gives mode 0, which
    // means the rule is not applied.
    EXPECT_EQ(FilterRuleMode(" 2 "), 2);
    EXPECT_EQ(FilterRuleMode("x"), 0);
}

TEST_F(FilterCTest, AirlineCodesAreTheTwoCharactersBeforeTheFirstFlightNumber)
{
    // Going by the cases, the code is an upper-case letter or a digit followed by an upper-case
    // letter and then a digit. "U38881" gives nothing because its second character is a digit, so
    // the search goes on to "CA1".
    const std::pair<const char*, const char*> cases[] = {
        {"<TD>>CZ3101</TD>", "CZ"},
        {"<TD>3U8881</TD>", "3U"},
        {"<TD>MU</TD><TD>HU7601</TD>", "HU"},
        {"<TD>cz3101</TD>", ""},
        {"<TD>C3101</TD>", ""},
        {"<TD>33101</TD>", ""},
        {"<TD>U38881</TD><TD>CA1</TD>", "CA"},
        {"no flight here", ""},
    };
    for (const auto& [row, code] : cases)
        EXPECT_EQ(FilterC::GetAirlineCode(row), code) << row;
}

TEST_F(FilterCTest, ClassesOutsideTheFlagsShowTheirFareOnlyBeforeTheYCell)
{
    // ShowsFare keeps state across calls within a row. In the first run, A gives 1 before the Y
    // cell and 0 after it. setBeforeY(true) resets that state at the start of each row.
    filter.LoadClassFlags();
    std::string shown;
    filter.setBeforeY(true);
    for (const char* letter : {"F", "A", "C", "Y", "B", "M", "A", "K", "J"})
        shown += filter.ShowsFare(letter) ? "1" : "0";
    EXPECT_EQ(shown, "111100001");

    shown.clear();
    filter.setBeforeY(true);
    for (const char* letter : {"A", "E", "G", "R", "T", "S", "H"})
        shown += filter.ShowsFare(letter) ? "1" : "0";
    EXPECT_EQ(shown, "1110000") << "a row without Y: letters outside the table keep their fare";
}

TEST_F(FilterCTest, DiscountTextsComeFromTheFirstRowForTheAirlineAndClass)
{
    // A row with no match gives "未知", and a match gives its Content followed by "折". Airline and
    // class are matched exactly, letter case included. For a duplicate pair, the first row wins,
    // so the first XX/B row, 7.5, gives "7.5折".
    filter.LoadInfoTable();
    EXPECT_EQ(filter.GetDiscountText("CZ", "B"), "9折") << "a delivered row";
    addInfo("XX", "B", "7.5");
    addInfo("XX", "B", "6");
    addInfo("xx", "H", "5");
    filter.LoadInfoTable();
    EXPECT_EQ(filter.GetDiscountText("XX", "B"), "7.5折");
    EXPECT_EQ(filter.GetDiscountText("XX", "H"), "未知") << "airline codes compare with their letter case";
    EXPECT_EQ(filter.GetDiscountText("XX", "b"), "未知");
}

TEST_F(FilterCTest, TheDiscountTableHasNoRowLimitAndSurvivesAnUnreadableDatabase)
{
    {
        Database reference = store.reference();
        // All 40,000 inserts run in one transaction.
        reference.begin();
        for (int i = 0; i < 40000; ++i)
            reference.execute("INSERT INTO Info (Flight, Room, Content) VALUES (?, 'Q', ?)",
                              {"N" + std::to_string(i), std::to_string(i % 10)});
        reference.commit();
    }
    filter.LoadInfoTable();
    // The delivered rows are also in the table, so the count is above 40,000.
    EXPECT_GT(filter.infoRows().size(), 40000u);
    // The last row is N39999, and 39999 % 10 = 9, so its Content is "9" and its text "9折".
    EXPECT_EQ(filter.GetDiscountText("N39999", "Q"), "9折") << "row 40,000 is found";

    // With data.MDB moved away, the read fails and the rows loaded before are kept. A table that
    // reads as empty does replace them, as the lines after show.
    std::filesystem::rename(folder.path("data.MDB"), dir.root() / "away.MDB");
    filter.LoadInfoTable();
    EXPECT_EQ(filter.GetDiscountText("N39999", "Q"), "9折") << "an unreadable table keeps the last rows";

    std::filesystem::rename(dir.root() / "away.MDB", dir.root() / "data.MDB");
    store.reference().execute("DELETE FROM Info");
    filter.LoadInfoTable();
    EXPECT_TRUE(filter.infoRows().empty()) << "an empty table empties the rows";
    EXPECT_EQ(filter.GetDiscountText("CZ", "B"), "未知");
}

TEST_F(FilterCTest, RowsAreRewrittenOnlyWithAFlightNumberAndOnlyInWellFormedCells)
{
    filter.LoadInfoTable();
    filter.LoadClassFlags();
    // Going by the cases, a row is rewritten only when it opens exactly as "<TR
    // class=av_avinfo_info>" and holds a flight number. In a rewritten cell, the fare after the
    // second "<BR>" becomes a blank and the discount in a small font. A Y cell keeps its "<BR>"
    // and has its "--" set in a font tag. Each row of the two-row case is rewritten separately.
    const std::pair<std::string, std::string> cases[] = {
        {"<TR class=av_avinfo_info><TD>停售</TD><TD class=c>B<BR>9<BR>980</TD></TR>",
         "<TR class=av_avinfo_info><TD>停售</TD><TD class=c>B<BR>9<BR>980</TD></TR>"},
        // Malformed cells, each alone in its row: a lower-case letter, no "<BR>" before the fare,
        // a blank before the fare. (Followed by a good cell, the lazy groups of the cell pattern
        // would run on into it.)
        {"<TR class=av_avinfo_info><TD>CZ3101</TD><TD class=c>b<BR>9<BR>980</TD></TR>",
         "<TR class=av_avinfo_info><TD>CZ3101</TD><TD class=c>b<BR>9<BR>980</TD></TR>"},
        {"<TR class=av_avinfo_info><TD>CZ3101</TD><TD class=c>B<BR>9 980</TD></TR>",
         "<TR class=av_avinfo_info><TD>CZ3101</TD><TD class=c>B<BR>9 980</TD></TR>"},
        {"<TR class=av_avinfo_info><TD>CZ3101</TD><TD class=c>B<BR>9<BR> 980</TD></TR>",
         "<TR class=av_avinfo_info><TD>CZ3101</TD><TD class=c>B<BR>9<BR> 980</TD></TR>"},
        {"<TR class=av_avinfo_info><TD>CZ3101</TD><TD class=c>Y<BR>9<BR>--</TD></TR>",
         "<TR class=av_avinfo_info><TD>CZ3101</TD><TD class=c>Y<BR>9<BR><Font size=2> --</font></TD></TR>"},
        {"<TR class=av_avinfo_info><TD>CZ3101</TD><TD>B<BR>9<BR>980</TD></TR>\r\n"
         "<TR class=av_avinfo_info><TD>CZ3101</TD><TD>B<BR>9<BR>980</TD></TR>",
         "<TR class=av_avinfo_info><TD>CZ3101</TD><TD>B<BR>9 <font size=2>9折</font></TD></TR>\r\n"
         "<TR class=av_avinfo_info><TD>CZ3101</TD><TD>B<BR>9 <font size=2>9折</font></TD></TR>"},
        {"<TR class=\"av_avinfo_info\"><TD>CZ3101</TD><TD>B<BR>9<BR>980</TD></TR>"
         "<TR id=r class=av_avinfo_info><TD>CZ3101</TD><TD>B<BR>9<BR>980</TD></TR>"
         "<Tr class=av_avinfo_info><TD>CZ3101</TD><TD>B<BR>9<BR>980</TD></TR>",
         "<TR class=\"av_avinfo_info\"><TD>CZ3101</TD><TD>B<BR>9<BR>980</TD></TR>"
         "<TR id=r class=av_avinfo_info><TD>CZ3101</TD><TD>B<BR>9<BR>980</TD></TR>"
         "<Tr class=av_avinfo_info><TD>CZ3101</TD><TD>B<BR>9<BR>980</TD></TR>"},
    };
    for (const auto& [before, after] : cases)
        EXPECT_EQ(filter.RewriteAvRows(before), after) << before;
}

TEST_F(FilterCTest, TheCommandLineToolWritesWhatTheProgramWrites)
{
    testing::loadInfoRows(store, fixture("planc-info.tsv"));
    // The tool is run through the shell with single-quoted paths. --home points it at the
    // temporary folder, so it reads the same databases as the store.
    const std::string tool = std::string(YANDREL_PROGRAM_DIR) + "/yandrel-convert";
    const std::string home = " --home '" + dir.root().string() + "'";
    const auto out = dir.root() / "out.htm";
    ASSERT_EQ(
        std::system(
            (tool + " filter '" + fixture("planc-page.htm").string() + "' '" + out.string() + "'" + home).c_str()),
        0);
    EXPECT_EQ(fileBytes(out), fileBytes(fixture("planc-page.expected.htm")));

    ASSERT_EQ(std::system((tool + " filter '" + fixture("planc-page.htm").string() + "' '" + out.string() + "'" + home +
                           " --append '<!-- end -->'")
                              .c_str()),
              0);
    const std::string appended = textfile::read(out);
    // The appended text ends with CR LF: twelve characters plus two gives the fourteen compared.
    EXPECT_EQ(appended.substr(appended.size() - 14), "<!-- end -->\r\n");

    // The fare conversion needs the fare Info rows, which are added to the same store the tool
    // reads through --home.
    testing::loadInfoRows(store, fixture("fare-info.tsv"));
    ASSERT_EQ(
        std::system((tool + " fare '" + fixture("fare-page.htm").string() + "' '" + out.string() + "'" + home).c_str()),
        0);
    EXPECT_EQ(fileBytes(out), fileBytes(fixture("fare-page.expected.htm")));

    // An input that does not exist must give a non-zero exit and a single error line, sent to
    // err.txt, that names the file.
    const int missing = std::system((tool + " fare '" + (dir.root() / "none.htm").string() + "' '" + out.string() +
                                     "'" + home + " 2> '" + (dir.root() / "err.txt").string() + "'")
                                        .c_str());
    EXPECT_NE(missing, 0);
    const std::string reason = fileBytes(dir.root() / "err.txt");
    EXPECT_EQ(std::count(reason.begin(), reason.end(), '\n'), 1) << reason;
    EXPECT_NE(reason.find("none.htm"), std::string::npos) << reason;
}

} // namespace
} // namespace yandrel
