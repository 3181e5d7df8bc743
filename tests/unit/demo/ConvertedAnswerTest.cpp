// The demo's availability answer run through the program's own fare conversion: what the
// agent will see for each flight is the flight's seats, class by class, with the discounts
// of the delivered table.

#include <gtest/gtest.h>

#include <set>

#include "convert/FareTableConverter.h"
#include "demo/AvailabilityPage.h"
#include "platform/Clock.h"
#include "support/TempProgramFolder.h"
#include "unit/demo/ConversionWalk.h"

namespace yandrel::demo {
namespace {

// Judges by the first character only: a leading digit 1 to 9, or exactly "&gt;9". Classes holding
// "0" or "--" are therefore not expected to be shown.
bool isSeatCount(const std::string& s)
{
    return s == "&gt;9" || (!s.empty() && s[0] >= '1' && s[0] <= '9');
}

TEST(ConvertedAnswer, EveryFlightShowsItsClassesWithTheDeliveredDiscounts)
{
    ::yandrel::testing::TempProgramFolder dir;
    const ProgramFolder folder = dir.folder();
    SettableClock clock;
    const Store store{folder, clock};
    const Deployment deployment;

    // A return query gives two legs, so the converted output must hold two economy fare rows.
    const AvParse parse = AvCommand::parse("PEKCAN/12MAR", "14MAR", {2025, 3, 10});
    ASSERT_TRUE(parse.request);
    const std::vector<Leg> legs = Schedule::legs(*parse.request);
    const std::string page = AvailabilityPage::render(deployment.bookingDomain, legs, "2025-03-10 09:00:00");
    const std::vector<std::string> out =
        FareTableConverter(store, deployment).convert(testing::ConversionWalk::bodyLines(page));

    Database reference = store.reference();
    size_t at = 0;
    for (const Leg& leg : legs) {
        for (const Flight& f : leg.flights) {
            SCOPED_TRACE(f.number);
            // Each flight's converted cell starts at the next left-aligned grey cell after the
            // previous one. Because at only moves forward, the flights must appear in leg order.
            while (at < out.size() && out[at] != "<TD align=left bgColor=#dddddd>")
                ++at;
            ASSERT_LT(at, out.size());
            std::set<std::string> shown;
            int discounts = 0;
            // Inside the cell, up to "</TD></TR>", lines ending in the discount suffix are
            // counted. Lines naming a class, meaning they carry the cabin character but start with
            // none of the three cabin headings, are collected.
            for (++at; at < out.size() && out[at] != "</TD></TR>"; ++at) {
                if (out[at].ends_with("折"))
                    ++discounts;
                else if (out[at].find("舱") != std::string::npos && !out[at].starts_with("头等") &&
                         !out[at].starts_with("公务") && !out[at].starts_with("经济"))
                    shown.insert(out[at]);
            }
            std::set<std::string> expected;
            int expectedDiscounts = 0;
            // Only the first 23 class cells map to class letters. Each class with a seat count
            // must be shown as letter, cabin character and seats, for example "Y舱9". It adds a
            // discount when Info holds a non-null Content other than "0" for the airline and
            // letter.
            for (int k = 0; k < 23; ++k) {
                if (!isSeatCount(f.classSeats[k]))
                    continue;
                const std::string letter(1, kClassLetters[k]);
                expected.insert(letter + "舱" + f.classSeats[k]);
                const auto content = reference.queryValue("SELECT Content FROM Info WHERE Flight = ? AND Room = ?",
                                                          {f.airline->code, letter});
                expectedDiscounts += content && *content && **content != "0";
            }
            EXPECT_EQ(shown, expected);
            EXPECT_EQ(discounts, expectedDiscounts);
            EXPECT_GT(expectedDiscounts, 0); // the demo's airlines are the delivered table's
        }
    }
    // One economy fare row per leg.
    int fareRows = 0;
    for (const std::string& line : out)
        fareRows += line.starts_with("经济舱:");
    EXPECT_EQ(fareRows, 2);
    // The closing form and body lines survive. No output line may still carry a marker the
    // conversion consumes: the radio names, the airline link, radio inputs or the remark.
    EXPECT_NE(std::find(out.begin(), out.end(), "</TR></TBODY></TABLE></FORM>"), out.end());
    EXPECT_EQ(out.back(), "</BODY></HTML>");
    for (const std::string& line : out)
        for (const char* gone : {"flight1", "flight2", "AirCompany.asp", "type=radio", "备注："})
            EXPECT_EQ(line.find(gone), std::string::npos) << line;
}

} // namespace
} // namespace yandrel::demo
