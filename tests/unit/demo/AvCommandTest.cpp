/*
 * Parses availability commands with today fixed and checks what AvCommand accepts and refuses.
 * Each accepted spelling must give the same cities, travel date, airline and return date. Each
 * refused input must leave no request and a non-empty error. fromFields, the form-field entry,
 * must build the same request from separate fields and apply the same date rules.
 */
#include "demo/AvCommand.h"

#include <gtest/gtest.h>

namespace yandrel::demo {
namespace {

// Fixed, so expected dates never depend on the clock; rows expecting kToday test the date a
// command gets when it names none or gives "." for it.
const CalendarDate kToday{2025, 3, 10};

TEST(AvCommand, ReadsEverySpellingTheQueryPagesTeach)
{
    struct Case {
        const char* command;
        const char* ret;
        const char* from;
        const char* to;
        CalendarDate date;
        const char* airline;
        std::optional<CalendarDate> back;
    };
    // Each row holds the command, the return-date field and what the parse must give. An empty
    // airline means none was named, and std::nullopt means a one-way trip.
    const Case cases[] = {
        {"PEKSHA/15MAR25/CA", "", "PEK", "SHA", {2025, 3, 15}, "CA", std::nullopt},
        {"pek sha 15mar ca", "", "PEK", "SHA", {2025, 3, 15}, "CA", std::nullopt},
        {"AV PEKSHA15MAR", "", "PEK", "SHA", {2025, 3, 15}, "", std::nullopt},
        {"av:CANPEK", "", "CAN", "PEK", kToday, "", std::nullopt},
        {"CANPEK/./CZ", "", "CAN", "PEK", kToday, "CZ", std::nullopt},
        {"CTUKMG3U", "", "CTU", "KMG", kToday, "3U", std::nullopt},
        {"CTUKMG/15MAR/3U", "", "CTU", "KMG", {2025, 3, 15}, "3U", std::nullopt},
        // A month already past without a year means next year's.
        {"PEKSHA/05FEB", "", "PEK", "SHA", {2026, 2, 5}, "", std::nullopt},
        {"PEKSHA/10MAR", "20mar", "PEK", "SHA", kToday, "", CalendarDate{2025, 3, 20}},
        {"PEKSHA", ".", "PEK", "SHA", kToday, "", kToday},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.command);
        const AvParse p = AvCommand::parse(c.command, c.ret, kToday);
        // ASSERT, not EXPECT: a refused parse ends the test here with its error shown, before the
        // lines below dereference request.
        ASSERT_TRUE(p.request) << p.error;
        EXPECT_EQ(p.request->from->code, c.from);
        EXPECT_EQ(p.request->to->code, c.to);
        EXPECT_EQ(p.request->date, c.date);
        EXPECT_EQ(p.request->airline, c.airline);
        EXPECT_EQ(p.request->returnDate, c.back);
    }
}

TEST(AvCommand, RefusesWhatTheBookingSystemCannotAnswer)
{
    // Pairs of command and return-date field; each pair alone must be refused with a message.
    const std::pair<const char*, const char*> cases[] = {
        {"", ""},                  // nothing typed
        {"PEK", ""},               // one city
        {"PEKXXX/15MAR", ""},      // unknown city
        {"PEKPEK", ""},            // same city twice
        {"PEKSHA/31APR", ""},      // no such day
        {"PEKSHA/15MAR27", ""},    // year neither this nor next
        {"PEKSHA/09MAR25", ""},    // yesterday
        {"PEKSHA/15MAR", "12MAR"}, // back before going
        {"PEKSHA/15MAR", "15XYZ"}, // bad return date
        {"PEKSHA/15MAR/CAX", ""},  // airline of three letters
    };
    for (const auto& [command, ret] : cases) {
        SCOPED_TRACE(command);
        const AvParse p = AvCommand::parse(command, ret, kToday);
        EXPECT_FALSE(p.request);
        EXPECT_FALSE(p.error.empty());
    }
    // Pasted junk of any length is refused, not matched (the matcher recurses per character).
    const std::string junk(200000, ' ');
    // 200000 spaces before the command, as the whole return field, or as the form's date field;
    // each must come back without a request.
    EXPECT_FALSE(AvCommand::parse(junk + "PEKSHA", "", kToday).request);
    EXPECT_FALSE(AvCommand::parse("PEKSHA", junk, kToday).request);
    EXPECT_FALSE(AvCommand::fromFields("PEK", "SHA", junk, "", "", kToday).request);
}

TEST(AvCommand, FormFieldsGiveTheSameRequest)
{
    // Lower-case city and airline codes come back upper-cased, and the form's date field is
    // written year-month-day.
    const AvParse p = AvCommand::fromFields("can", "PEK", "2025-03-15", "cz", "", kToday);
    ASSERT_TRUE(p.request) << p.error;
    EXPECT_EQ(p.request->from->code, "CAN");
    EXPECT_EQ(p.request->date, (CalendarDate{2025, 3, 15}));
    EXPECT_EQ(p.request->airline, "CZ");
    // A form date before today is refused, just as a past command date is.
    EXPECT_FALSE(AvCommand::fromFields("CAN", "PEK", "2025-03-01", "", "", kToday).request);
}

} // namespace
} // namespace yandrel::demo
