/*
 * Renders availability pages from the legs the demo Schedule gives for parsed commands.
 * ConversionWalk must read each page without problems and find each leg's flight numbers in order.
 * The flights must carry plausible numbers, times, seat notations and falling cabin fares.
 * Rendering the same legs twice must give the same page, and an airline named in the command must
 * keep only that airline's flights.
 */
#include "demo/AvailabilityPage.h"

#include <gtest/gtest.h>

#include "unit/demo/ConversionWalk.h"

namespace yandrel::demo {
namespace {

using testing::ConversionWalk;

std::vector<Leg> legsFor(const char* command, const char* ret)
{
    // EXPECT rather than ASSERT, since a gtest ASSERT can only be used in a function returning
    // void.
    const AvParse parse = AvCommand::parse(command, ret, {2025, 3, 10});
    EXPECT_TRUE(parse.request) << parse.error;
    return Schedule::legs(*parse.request);
}

std::vector<std::string> numbers(const Leg& leg)
{
    std::vector<std::string> out;
    for (const Flight& f : leg.flights)
        out.push_back(f.number);
    return out;
}

TEST(AvailabilityPage, LinesUpWithTheFareConversionForOneAndTwoLegs)
{
    // One-way and return commands, one of them naming airline XX.
    const std::pair<const char*, const char*> cases[] = {
        {"PEKSHA/14MAR", ""}, {"CANCTU/15MAR", "20MAR"}, {"URCSYX/17MAR", "19MAR"}, {"PEKSHA/14MAR/XX", ""}};
    for (const auto& [command, ret] : cases) {
        SCOPED_TRACE(command);
        const std::vector<Leg> legs = legsFor(command, ret);
        const ConversionWalk walk(AvailabilityPage::render("ams.test", legs, "2025-03-10 09:00:00"));
        EXPECT_EQ(walk.problems, std::vector<std::string>{});
        // A return command gives two legs, and the walk must count one segment and one list of
        // flight numbers per leg.
        ASSERT_EQ(walk.segments, static_cast<int>(legs.size()));
        ASSERT_EQ(walk.flights.size(), legs.size());
        for (size_t i = 0; i < legs.size(); ++i)
            EXPECT_EQ(walk.flights[i], numbers(legs[i]));
    }
}

TEST(AvailabilityPage, CarriesRealisticFlightsSeatsAndFares)
{
    const std::vector<Leg> legs = legsFor("PEKCAN/12MAR", "");
    ASSERT_EQ(legs.size(), 1u);
    ASSERT_GE(legs[0].flights.size(), 2u);
    bool someSeats = false, someMany = false;
    for (const Flight& f : legs[0].flights) {
        EXPECT_EQ(f.number.substr(0, 2), f.airline->code);
        // Compared as strings: departs must sort before the first four characters of arrives.
        EXPECT_LT(f.departs, f.arrives.substr(0, 4));
        for (const std::string& s : f.classSeats) {
            someSeats = someSeats || (s.size() == 1 && s[0] >= '1' && s[0] <= '9');
            // A seat cell is a single digit 1 to 9 or the escaped "&gt;9". Both kinds must turn up
            // somewhere among the flights.
            someMany = someMany || s == "&gt;9";
        }
    }
    EXPECT_TRUE(someSeats);
    EXPECT_TRUE(someMany);
    const Fares& fares = legs[0].fares;
    EXPECT_GT(fares.cabin[0], fares.cabin[1]);
    EXPECT_GT(fares.cabin[1], fares.cabin[2]);
    EXPECT_GE(fares.cabin[2], 1000); // about 1900 km
    // Same request, same answer: the demo is reproducible.
    EXPECT_EQ(AvailabilityPage::render("d", legs, "t"),
              AvailabilityPage::render("d", legsFor("PEKCAN/12MAR", ""), "t"));
}

TEST(AvailabilityPage, AirlineFilterKeepsOnlyThatAirline)
{
    // Every airline Geography lists is named in a return command in turn, and every flight on both
    // legs must belong to that airline.
    for (const Airline& a : Geography::airlines()) {
        for (const Leg& leg : legsFor(("PEKCTU/13MAR/" + a.code).c_str(), "13MAR"))
            for (const Flight& f : leg.flights)
                EXPECT_EQ(f.airline->code, a.code);
    }
}

} // namespace
} // namespace yandrel::demo
