/*
 * Tests Database, which opens a file in the program folder with a clock, and RecordSet, a row
 * cursor over one table. Opening refuses missing and foreign files and finds names without regard
 * to case. Now() and DateDiff follow the clock. A RecordSet reads, assigns, moves and adds rows,
 * and each change is written when the cursor moves off the row or update is called.
 */
#include "store/Database.h"

#include <gtest/gtest.h>

#include <fstream>

#include "platform/Clock.h"
#include "platform/RuntimeError.h"
#include "store/RecordSet.h"
#include "support/TempProgramFolder.h"

namespace yandrel {
namespace {

TEST(Database, BadFilesAreClearRuntimeErrorsAndNothingIsCreated)
{
    // The folder starts without any database file.
    testing::TempProgramFolder dir(false);
    SettableClock clock;
    const ProgramFolder folder = dir.folder();

    EXPECT_THROW(Database::open(folder, "Yandrel.MDB", clock), RuntimeError);
    EXPECT_FALSE(std::filesystem::exists(dir.root() / "Yandrel.MDB")) << "a missing database is never created";

    // An old Access file under the same name.
    std::ofstream(dir.root() / "data.MDB", std::ios::binary)
        << std::string("\0\x01\0\0Standard Jet DB", 19) << std::string(4000, 'x');
    try {
        Database::open(folder, "Data.mdb", clock);
        FAIL() << "a foreign file opened";
    } catch (const RuntimeError& e) {
        // The file is found despite the different case, and is then refused by its content with a
        // "not a database" message.
        EXPECT_NE(std::string(e.what()).find("not a database"), std::string::npos) << e.what();
    }
}

TEST(Database, MissingTableIsARuntimeError)
{
    testing::TempProgramFolder dir;
    SettableClock clock;
    Database db = Database::open(dir.folder(), "data.MDB", clock);
    // data.MDB has no Account table: query throws rather than returning no rows, and a RecordSet
    // on an unknown table throws as well.
    EXPECT_THROW(db.query("SELECT * FROM Account"), RuntimeError);
    EXPECT_THROW(RecordSet(db, "NoSuchTable"), RuntimeError);
}

TEST(Database, FileNamesAreMatchedWithoutRegardToCase)
{
    testing::TempProgramFolder dir;
    SettableClock clock;
    for (const char* name : {"data.MDB", "Data.MDB", "Data.mdb"})
        EXPECT_NO_THROW(Database::open(dir.folder(), name, clock)) << name;
}

TEST(Database, DateDiffAndNowFollowTheClock)
{
    testing::TempProgramFolder dir;
    SettableClock clock(DateTime::fromParts(2026, 12, 12, 10, 11, 0));
    Database db = Database::open(dir.folder(), "Yandrel.MDB", clock);
    EXPECT_EQ(db.queryValue("SELECT Now()"), Field("2026-12-12 10:11:00"));
    // DateDiff 'n' counts minute boundaries crossed. 10:00:59 to 10:11:00 gives 11 although only
    // 10 minutes 1 second passed, and 10:10:59 gives 10.
    EXPECT_EQ(db.queryValue("SELECT DateDiff('n', '2026-12-12 10:00:59', Now())"), Field("11"));
    clock.set(DateTime::fromParts(2026, 12, 12, 10, 10, 59));
    EXPECT_EQ(db.queryValue("SELECT DateDiff('n', '2026-12-12 10:00:59', Now())"), Field("10"));
    // A date that cannot be parsed yields a null field, not an error.
    EXPECT_EQ(db.queryValue("SELECT DateDiff('n', 'garbage', Now())"), std::make_optional(Field()));
}

TEST(RecordSet, EditsAddsMovesAndReadsEmptyAsNull)
{
    testing::TempProgramFolder dir;
    SettableClock clock;
    Database db = Database::open(dir.folder(), "Yandrel.MDB", clock);
    db.execute("INSERT INTO Room (Room, Agio, Num) VALUES ('B', '0', '9'), ('H', '0', '')");

    // The arguments are the table, the columns and a trailing clause, which sets the row order
    // here.
    RecordSet rs(db, "Room", "Room, Agio", "ORDER BY rowid");
    ASSERT_FALSE(rs.eof());
    // Field names match without regard to case.
    EXPECT_EQ(rs.field("room"), Field("B"));
    rs.assign("AGIO", std::string("8.5"));
    rs.moveNext(); // moving off the row writes it
    EXPECT_EQ(rs.field("Room"), Field("H"));
    rs.moveNext();
    EXPECT_TRUE(rs.eof());
    // Reading a field at end of file throws.
    EXPECT_THROW(rs.field("Room"), RuntimeError);
    rs.movePrevious();
    rs.addNew();
    rs.assign("Room", std::string("K"));
    // addNew followed by update appends K as a third row.
    rs.update();
    rs.close();

    const Rows rows = db.query("SELECT Room, Agio, Num FROM Room ORDER BY rowid");
    ASSERT_EQ(rows.rows.size(), 3u);
    EXPECT_EQ(rows.rows[0].fields[1], Field("8.5"));
    EXPECT_EQ(rows.rows[1].fields[2], Field(std::nullopt)) << "an empty value reads as null";
    EXPECT_EQ(rows.rows[2].fields[0], Field("K"));
}

} // namespace
} // namespace yandrel
