#include "convert/FareTableConverter.h"

#include <gtest/gtest.h>

#include "FixtureInfo.h"
#include "GeneratedPages.h"
#include "convert/CellText.h"
#include "platform/Clock.h"
#include "platform/TextFile.h"
#include "support/TempProgramFolder.h"

namespace yandrel {
namespace {

using testing::fileBytes;
using testing::fixture;

class FareTableConverterTest : public ::testing::Test {
protected:
    std::vector<std::string> convert(const std::vector<std::string>& lines)
    {
        return FareTableConverter(store, deployment).convert(lines);
    }
    std::int64_t roomRows()
    {
        Database service = store.service();
        return std::stoll(*service.queryValue("SELECT count(*) FROM Room").value());
    }
    // The lines from the flight cell's opening line up to its closing line.
    static std::vector<std::string> flightCell(const std::vector<std::string>& page, size_t which = 0)
    {
        size_t start = 0;
        for (size_t seen = 0; start < page.size(); ++start)
            if (page[start] == "<TD align=left bgColor=#dddddd>" && seen++ == which)
                break;
        std::vector<std::string> cell;
        for (size_t i = start; i < page.size(); ++i) {
            cell.push_back(page[i]);
            if (page[i] == "</TD></TR>")
                break;
        }
        return cell;
    }

    testing::TempProgramFolder dir;
    ProgramFolder folder = dir.folder();
    SettableClock clock;
    Store store{folder, clock};
    Deployment deployment;
};

TEST(CellText, IsWhatLiesBetweenTheFirstTagEndAndTheFirstCellEnd)
{
    const std::pair<const char*, const char*> cases[] = {
        {"<TD align=middle>8</TD>", "8"}, {"<TD></TD>", ""},  {"<TD><B>9</B></TD><TD>1</TD>", "<B>9</B>"},
        {"no cell here", "no cell here"}, {"</TD>", "</TD>"}, {"8</TD> <TD>", "8</TD> <TD>"},
    };
    for (const auto& [line, text] : cases)
        EXPECT_EQ(GetCellText(line), text) << line;
}

TEST(CellText, SeatCountsAreADigitFromOneOrMoreThanNine)
{
    for (const char* seats : {"1", "5", "9", "12", "&gt;9"})
        EXPECT_TRUE(IsSeatCount(seats)) << seats;
    for (const char* none : {"", "0", "--", "A", "&nbsp;", "&gt;8", " 5"})
        EXPECT_FALSE(IsSeatCount(none)) << none;
}

// The booking page fixture (two segments, five flights, every kind of seat text) against the
// page checked line by line by hand: head, step bar, table heads, flight cells with their
// classes ranked by discount, fare rows and the page end.
TEST_F(FareTableConverterTest, TheFixturePageConvertsToTheExpectedPage)
{
    testing::loadInfoRows(store, fixture("fare-info.tsv"));
    const auto output = dir.root() / "YD_UpdateFile.htm";
    FareTableConverter(store, deployment).GetHTMLCode(fixture("fare-page.htm"), output);
    EXPECT_EQ(fileBytes(output), fileBytes(fixture("fare-page.expected.htm")));
    EXPECT_EQ(roomRows(), 0) << "Room is empty after the conversion";
}

TEST_F(FareTableConverterTest, TheTitleNamesTheDeploymentsHostAndAStaleRoomIsEmptied)
{
    deployment.titleHost = "127.0.0.1:8080";
    store.service().execute("INSERT INTO Room (Room, Agio, Num) VALUES ('Z', '99', '9')");
    testing::loadInfoRows(store, fixture("fare-info.tsv"));
    const auto page = convert(textfile::readLines(fixture("fare-page.htm")));
    EXPECT_EQ(page[2], "<title>127.0.0.1:8080，航班查询结果显示</title>");
    EXPECT_EQ(flightCell(page),
              (std::vector<std::string>{"<TD align=left bgColor=#dddddd>", "头等舱8", "|", "经济舱&gt;9", "|",
                                        "B舱&gt;9", "8.5折", "|", "H舱5", "</TD></TR>"}));
    EXPECT_EQ(roomRows(), 0);
}

// Discounts come from bound lookups: a quote in an airline code or a class is matched as typed.
TEST_F(FareTableConverterTest, QuotesInTheAirlineCodeMatchTheirDiscount)
{
    Database reference = store.reference();
    reference.execute("INSERT INTO Info (Flight, Room, Content) VALUES ('C''', 'B', '7')");
    auto page = testing::GenerateFarePage({1, 0, 5});
    // The line after the airline link holds the flight number; its first two characters are
    // the airline.
    for (size_t i = 0; i + 1 < page.size(); ++i)
        if (page[i].find("AirCompany.asp") != std::string::npos)
            page[i + 1] = "<TD align=middle>C'1234</TD>";
    // Class B (the second class cell) has seats.
    size_t firstClass = 0;
    for (size_t i = 0; i < page.size(); ++i)
        if (page[i].find("width=35") != std::string::npos)
            firstClass = i + 4;
    page[firstClass + 1] = "<TD align=middle>9</TD>";
    const auto cell = flightCell(convert(page));
    const auto b = std::find(cell.begin(), cell.end(), "B舱9");
    ASSERT_NE(b, cell.end());
    EXPECT_EQ(*(b + 1), "7折");
}

TEST_F(FareTableConverterTest, WithoutDatabasesThePageIsStillWritten)
{
    testing::loadInfoRows(store, fixture("fare-info.tsv"));
    const auto input = textfile::readLines(fixture("fare-page.htm"));

    std::filesystem::remove(dir.root() / "data.MDB");
    EXPECT_EQ(flightCell(convert(input)),
              (std::vector<std::string>{"<TD align=left bgColor=#dddddd>", "头等舱8", "|", "经济舱&gt;9", "|",
                                        "B舱&gt;9", "|", "H舱5", "</TD></TR>"}))
        << "no discounts without data.MDB";

    std::filesystem::remove(dir.root() / "Yandrel.MDB");
    const auto page = convert(input);
    EXPECT_EQ(flightCell(page), (std::vector<std::string>{"<TD align=left bgColor=#dddddd>", "头等舱8", "|",
                                                          "经济舱&gt;9", "</TD></TR>"}))
        << "no classes without the Room table";
    EXPECT_EQ(page.back(), "</BODY></HTML>");
}

TEST_F(FareTableConverterTest, AnUnreadableInputGivesTheHeadAndTheClosingLine)
{
    const auto output = dir.root() / "YD_UpdateFile.htm";
    FareTableConverter(store, deployment).GetHTMLCode(dir.root() / "missing.htm", output);
    const auto page = textfile::readLines(output);
    ASSERT_EQ(page.size(), 28u);
    EXPECT_EQ(page[0], "<html><head>");
    EXPECT_EQ(page[26], "</head><body bgcolor='#FFFFFF'>");
    EXPECT_EQ(page[27], "</BODY></HTML>");
}

// Cut anywhere, the booking page still converts to a closed page: the conversion stops where
// the input ends, closes the flight cell or fare row it was in and ends the page.
TEST_F(FareTableConverterTest, AnInputCutAnywhereGivesAClosedPage)
{
    testing::loadInfoRows(store, fixture("fare-info.tsv"));
    const auto input = textfile::readLines(fixture("fare-page.htm"));
    // Each flight cell and each fare row that is opened is closed before anything else opens.
    auto closed = [](const std::vector<std::string>& page) {
        const std::string* open = nullptr;
        static const std::string cell = "<TD align=left bgColor=#dddddd>", fares = "<TD bgColor=#dddddd>";
        for (const std::string& line : page) {
            if (line == cell || line == fares) {
                if (open)
                    return false;
                open = &line;
            } else if (open && ((*open == cell && line == "</TD></TR>") ||
                                (*open == fares && line == "</TD></TR></TBODY></TABLE>"))) {
                open = nullptr;
            }
        }
        return open == nullptr;
    };
    for (size_t cut = 0; cut <= input.size(); ++cut) {
        const auto page = convert({input.begin(), input.begin() + static_cast<std::ptrdiff_t>(cut)});
        ASSERT_EQ(page.back(), "</BODY></HTML>") << "cut after " << cut << " lines";
        ASSERT_TRUE(closed(page)) << "cut after " << cut << " lines";
    }
    EXPECT_EQ(roomRows(), 0);

    // Cut inside the class cells of the example flight: the classes read so far are listed.
    const auto at = std::find(input.begin(), input.end(), "<TD align=middle>5</TD>"); // class H
    const auto page = convert({input.begin(), at + 1});
    EXPECT_EQ(std::vector<std::string>(page.end() - 5, page.end()),
              (std::vector<std::string>{"8.5折", "|", "H舱5", "</TD></TR>", "</BODY></HTML>"}));

    // Cut inside a fare row: the row is closed.
    const auto fare = std::find(input.begin(), input.end(), "<TD>1860</TD>");
    const auto farePage = convert({input.begin(), fare + 1});
    EXPECT_EQ(std::vector<std::string>(farePage.end() - 5, farePage.end()),
              (std::vector<std::string>{"<TD bgColor=#dddddd>", "头等舱:2580", "公务舱:1860",
                                        "</TD></TR></TBODY></TABLE>", "</BODY></HTML>"}));
}

TEST_F(FareTableConverterTest, APageWithoutTheTableLineIsCopiedOnceAndClosed)
{
    const auto page = convert({"<P>系统维护中</P>", "<P>请稍后再试</P>"});
    ASSERT_EQ(page.size(), 30u);
    EXPECT_EQ(page[27], "<P>系统维护中</P>");
    EXPECT_EQ(page[28], "<P>请稍后再试</P>") << "the last line is written once, not twice";
    EXPECT_EQ(page[29], "</BODY></HTML>");
}

TEST_F(FareTableConverterTest, OneSegmentWithoutTheSecondLegMarker)
{
    const auto page = convert(testing::GenerateFarePage({4, 0, 11}));
    EXPECT_EQ(std::count(page.begin(), page.end(), "<TD align=left bgColor=#dddddd>"), 4);
    EXPECT_EQ(std::count(page.begin(), page.end(), "<TD bgColor=#dddddd>"), 1) << "one fare row";
    EXPECT_EQ(page[page.size() - 2], "</TR></TBODY></TABLE></FORM>");
}

} // namespace
} // namespace yandrel
