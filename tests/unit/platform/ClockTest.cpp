/*
 * Checks DateTime minute arithmetic, its two text forms and its lenient parsing, and the
 * SettableClock that only moves when advanced.
 */
#include "platform/Clock.h"

#include <gtest/gtest.h>

namespace yandrel {
namespace {

TEST(Clock, MinutesCountBoundariesCrossed)
{
    // minutesBetween counts minute boundaries crossed, not full minutes elapsed: 10:00:59 to
    // 10:01:00 is one second yet counts 1, to 10:10:59 counts 10, and the one-second year rollover
    // counts 1.
    const DateTime fetched = DateTime::fromParts(2026, 12, 12, 10, 0, 59);
    EXPECT_EQ(minutesBetween(fetched, DateTime::fromParts(2026, 12, 12, 10, 11, 0)), 11);
    EXPECT_EQ(minutesBetween(fetched, DateTime::fromParts(2026, 12, 12, 10, 10, 59)), 10);
    EXPECT_EQ(minutesBetween(fetched, DateTime::fromParts(2026, 12, 12, 10, 1, 0)), 1);
    EXPECT_EQ(minutesBetween(DateTime::fromParts(2026, 12, 31, 23, 59, 59), DateTime::fromParts(2027, 1, 1)), 1);
}

TEST(Clock, TextFormsAndParsing)
{
    const DateTime t = DateTime::fromParts(2026, 2, 3, 4, 5, 6);
    EXPECT_EQ(t.text(), "2026-02-03 04:05:06");
    EXPECT_EQ(t.digits14(), "20260203040506");
    EXPECT_EQ(DateTime::parse("2026-02-03 04:05:06"), t);
    EXPECT_EQ(DateTime::parse("2026/2/3 4:05:06"), t);
    EXPECT_EQ(DateTime::parse("2026-02-03"), DateTime::fromParts(2026, 2, 3));
    // Empty or non-date text and an impossible month, day or hour all give no value instead of
    // throwing.
    for (const char* bad : {"", "yesterday", "2026-13-01", "2026-02-30", "2026-02-03 25:00:00"})
        EXPECT_FALSE(DateTime::parse(bad).has_value()) << bad;
}

TEST(Clock, SettableClockMovesOnlyWhenTold)
{
    SettableClock clock(DateTime::fromParts(2026, 1, 1, 23, 59, 30));
    // 45 seconds from 23:59:30 rolls over midnight to 00:00:15 on the next date.
    clock.advance(std::chrono::seconds(45));
    EXPECT_EQ(clock.now().text(), "2026-01-02 00:00:15");
}

} // namespace
} // namespace yandrel
