/*
 * Tests the tables helpers over the two databases a Store opens. The service database holds
 * Variable, Account, AVCmdFiles and Room; the reference database holds LoginServer and the Info
 * discounts. The tests cover the rows delivered with the files and quoted text stored through
 * bound parameters. They also cover case-insensitive matching of discounts and cache keys,
 * including migration of files with older indexes, and reading or changing only the first account
 * row. Stale marking of cached results is checked against the DateDiff minute rule, as is the
 * numeric order of discount texts. The fixture clock starts at 2026-12-12 10:00:59.
 */
#include "store/Tables.h"

#include <gtest/gtest.h>

#include <map>

#include "platform/Clock.h"
#include "platform/Deployment.h"
#include "platform/RuntimeError.h"
#include "support/TempProgramFolder.h"

namespace yandrel {
namespace {

class TablesTest : public ::testing::Test {
protected:
    testing::TempProgramFolder dir;
    ProgramFolder folder = dir.folder();
    SettableClock clock{DateTime::fromParts(2026, 12, 12, 10, 0, 59)};
    Store store{folder, clock};
};

TEST_F(TablesTest, DeliveredRowsAreThere)
{
    Database service = store.service();
    // The delivered Variable rows are TimeDiff with 11, and AgentID and AgentAbout with NULL
    // content. No account is delivered.
    EXPECT_EQ(tables::readVariable(service, "TimeDiff"), Field("11"));
    EXPECT_EQ(tables::readVariable(service, "AgentID"), Field(std::nullopt));
    EXPECT_EQ(tables::readVariable(service, "AgentAbout"), Field(std::nullopt));
    EXPECT_FALSE(tables::readFirstAccount(service).has_value());

    Database reference = store.reference();
    const auto servers = tables::loginServers(reference);
    ASSERT_EQ(servers.size(), 2u);
    EXPECT_EQ(servers[0].id, 1);
    EXPECT_EQ(servers[0].loginServer, Deployment{}.defaultHost);
    EXPECT_TRUE(servers[0].selected);
    EXPECT_EQ(servers[1].loginServer, Deployment{}.backupHost);
    EXPECT_FALSE(servers[1].selected);
    EXPECT_EQ(tables::selectedLoginServer(reference), Deployment{}.defaultHost);
    EXPECT_EQ(tables::lookupDiscount(reference, "3U", "H"), "8.5");
    // More than fifty discount rows come with the reference file.
    EXPECT_GT(tables::allDiscounts(reference).size(), 50u);
}

TEST_F(TablesTest, QuotesAreStoredAndMatchedAsTyped)
{
    Database service = store.service();
    // updateVariable returns the number of rows changed, 1 here.
    EXPECT_EQ(tables::updateVariable(service, "AgentAbout", "O'Hare 旅行社"), 1);
    EXPECT_EQ(tables::readVariable(service, "AgentAbout"), Field("O'Hare 旅行社"));

    tables::saveFirstAccount(service, {"o'neil", "p'ss\"<"});
    EXPECT_EQ(tables::readFirstAccount(service)->pass, "p'ss\"<");

    service.execute("INSERT INTO AVCmdFiles (AVCmd, RetDate, AVCmdCopy, FileName, IsNew) VALUES (?, '', '', "
                    "'20261212100059', 1)",
                    {std::string("AV PEK'SHA")});
    // The arguments are the command, the copy and the return date; the command alone matches here.
    EXPECT_TRUE(tables::firstCachedCommand(service, "AV PEK'SHA", "x", "").has_value());

    Database reference = store.reference();
    // In SQL the literal 'C''' stores the two characters C'.
    reference.execute("INSERT INTO Info (Flight, Room, Content) VALUES ('C''', 'B', '7')");
    EXPECT_EQ(tables::lookupDiscount(reference, "C'", "B"), "7");
}

// The discounts' airline and class and the cache's keys match without regard to letter case.
TEST_F(TablesTest, DiscountsAndCacheKeysMatchWithoutRegardToCase)
{
    Database reference = store.reference();
    reference.execute("INSERT INTO Info (Flight, Room, Content) VALUES ('zz', 'q', '6.5')");
    EXPECT_EQ(tables::lookupDiscount(reference, "ZZ", "Q"), "6.5");
    EXPECT_EQ(tables::lookupDiscount(reference, "zZ", "q"), "6.5");
    EXPECT_EQ(tables::lookupDiscount(reference, "3u", "h"), "8.5");
    // No Info row exists for ZZ and R, so the lookup has no value.
    EXPECT_FALSE(tables::lookupDiscount(reference, "ZZ", "R").has_value());

    Database service = store.service();
    service.execute("INSERT INTO AVCmdFiles (AVCmd, RetDate, AVCmdCopy, FileName, IsNew) VALUES "
                    "('av peksha/12dec', '15dec', 'PEKSHA12DEC', '20261212100059', 1)");
    // A row matches by its command or by its copy, and its RetDate must also match; all three
    // compare without regard to case.
    EXPECT_TRUE(tables::firstCachedCommand(service, "AV PEKSHA/12DEC", "", "15DEC").has_value());
    EXPECT_TRUE(tables::firstCachedCommand(service, "x", "peksha12dec", "15Dec").has_value());
    EXPECT_FALSE(tables::firstCachedCommand(service, "AV PEKSHA/12DEC", "", "16DEC").has_value());
}

// A file written before the comparisons ignored case (binary indexes) is brought up to date on
// opening, with every row kept; the comparisons then use the new indexes.
TEST_F(TablesTest, AnEarlierFileIsMigratedKeepingEveryRow)
{
    // Each entry names an index and its older binary-collation definition, so that the file can be
    // put back into the older form.
    struct OldIndex {
        std::string_view file;
        const char* index;
        const char* oldDefinition;
        const char* table;
    };
    const OldIndex olds[] = {
        {Store::kReferenceDb, "InfoByFlightRoom", "ON Info (Flight, Room)", "Info"},
        {Store::kServiceDb, "AVCmdFilesByCmd", "ON AVCmdFiles (AVCmd, RetDate)", "AVCmdFiles"},
        {Store::kServiceDb, "AVCmdFilesByCopy", "ON AVCmdFiles (AVCmdCopy, RetDate)", "AVCmdFiles"},
    };
    // Dumps every column of every row, rowid included and NULL marked, so that any change in
    // content or order shows up.
    const auto everyRow = [](Database& db, const char* table) {
        std::string text;
        for (const Row& r : db.query(std::string("SELECT rowid, * FROM ") + table + " ORDER BY rowid").rows)
            for (const Field& f : r.fields)
                text += f.value_or("<null>") + "|";
        return text;
    };
    std::map<std::string, std::string> before;
    for (const OldIndex& old : olds) {
        // Opening the file directly skips Store. The new index is replaced by the old definition
        // and a row is added.
        Database db = Database::open(folder, old.file, clock); // as an earlier build left it
        db.execute(std::string("DROP INDEX ") + old.index);
        db.execute(std::string("CREATE INDEX ") + old.index + " " + old.oldDefinition);
        db.execute(old.table == std::string("Info")
                       ? "INSERT INTO Info (Flight, Room, Content) VALUES ('zz', 'q', '6.5')"
                       : "INSERT INTO AVCmdFiles (AVCmd, RetDate, AVCmdCopy, FileName) VALUES ('av x', 'd', 'C', 'f')");
        before[old.table] = everyRow(db, old.table);
    }
    for (const OldIndex& old : olds) {
        SCOPED_TRACE(old.index);
        // Opening through Store must rebuild the old index.
        Database db = old.file == Store::kReferenceDb ? store.reference() : store.service();
        const auto sql =
            db.queryValue("SELECT sql FROM sqlite_schema WHERE name = ?", {std::string(old.index)}).value_or(Field());
        ASSERT_TRUE(sql.has_value());
        // The rebuilt index definition uses NOCASE.
        EXPECT_NE(sql->find("NOCASE"), std::string::npos) << *sql;
        // The rows are identical to those stored before the migration.
        EXPECT_EQ(everyRow(db, old.table), before[old.table]);
    }
    Database reference = store.reference();
    EXPECT_EQ(tables::lookupDiscount(reference, "ZZ", "Q"), "6.5");
    std::string plan;
    for (const Row& r : reference
                            .query("EXPLAIN QUERY PLAN SELECT Content FROM Info WHERE Flight = 'cz' COLLATE "
                                   "NOCASE AND Room = 'y' COLLATE NOCASE")
                            .rows)
        for (const Field& f : r.fields)
            plan += f.value_or("") + " ";
    // The planner only picks InfoByFlightRoom for COLLATE NOCASE comparisons once the index itself
    // uses NOCASE.
    EXPECT_NE(plan.find("InfoByFlightRoom"), std::string::npos) << plan;
}

TEST_F(TablesTest, OnlyTheFirstAccountRowIsReadOrChanged)
{
    Database service = store.service();
    tables::saveFirstAccount(service, {"first", "1"}); // empty table: adds the first row
    service.execute("INSERT INTO Account (\"User\", Pass) VALUES ('second', '2')");
    // With two rows present, only the rowid-first row changes; 'second' stays.
    tables::saveFirstAccount(service, {"changed", "3"});
    EXPECT_EQ(tables::readFirstAccount(service)->user, "changed");
    const Rows rows = service.query("SELECT \"User\", Pass FROM Account ORDER BY rowid");
    ASSERT_EQ(rows.rows.size(), 2u);
    EXPECT_EQ(rows.rows[1].fields[0], Field("second"));
}

TEST_F(TablesTest, MissingRowsChangeNothing)
{
    Database service = store.service();
    service.execute("DELETE FROM Variable WHERE Variable = 'AgentAbout'");
    // A deleted row makes readVariable throw, which sets it apart from a row whose Content is
    // NULL.
    EXPECT_THROW(tables::readVariable(service, "AgentAbout"), RuntimeError);
    EXPECT_EQ(tables::updateVariable(service, "AgentAbout", "x"), 0);
    // Two rows remain of the three delivered; an update with no match adds nothing.
    EXPECT_EQ(service.queryValue("SELECT count(*) FROM Variable"), Field("2")) << "an update adds no row";

    Database reference = store.reference();
    EXPECT_FALSE(tables::lookupDiscount(reference, "ZZ", "B").has_value());
    reference.execute("UPDATE LoginServer SET Selected = 0");
    // With no row selected there is no login server; selecting id 2 makes the backup host current.
    EXPECT_FALSE(tables::selectedLoginServer(reference).has_value());
    tables::selectLoginServer(reference, 2);
    EXPECT_EQ(tables::selectedLoginServer(reference), Deployment{}.backupHost);
}

TEST_F(TablesTest, CachedResultTurnsStaleOnTheMinuteBoundary)
{
    Database service = store.service();
    // Fetched at 10:00:59 with TimeDiff 11: fresh at 10:10:59, stale from 10:11:00.
    service.execute("INSERT INTO AVCmdFiles (AVCmd, RetDate, AVCmdCopy, UpdateTime, IsNew) "
                    "VALUES ('AV PEKSHA', '', '', '2026-12-12 10:00:59', 1)");
    auto isNew = [&] { return tables::firstCachedCommand(service, "AV PEKSHA", "", "")->isNew; };

    clock.set(DateTime::fromParts(2026, 12, 12, 10, 10, 59));
    // TimeDiff is passed as text and read as a number of minutes.
    tables::markOldFiles(service, "11");
    EXPECT_EQ(isNew(), 1);
    clock.set(DateTime::fromParts(2026, 12, 12, 10, 11, 0));
    tables::markOldFiles(service, "11");
    EXPECT_EQ(isNew(), 0);

    // Text that does not parse as a finite number throws instead of marking rows.
    for (const char* bad : {"eleven", "", "inf", "11 minutes"})
        EXPECT_THROW(tables::markOldFiles(service, bad), RuntimeError) << bad;
}

TEST_F(TablesTest, StaleMarkingAgreesWithTheMinuteRuleForEveryAge)
{
    // The indexed bound and the DateDiff rule must pick the same rows, whole and fractional.
    Database service = store.service();
    clock.set(DateTime::fromParts(2026, 12, 12, 12, 0, 30));
    // Ages from 0 to 2378 seconds in 29-second steps put the fetch times on varied seconds and on
    // both sides of minute boundaries.
    for (int age = 0; age < 40 * 60; age += 29) {
        const DateTime fetched = clock.now().plusSeconds(-age);
        service.execute("INSERT INTO AVCmdFiles (AVCmd, RetDate, UpdateTime, IsNew) VALUES (?, '', ?, 1)",
                        {std::to_string(age), fetched.text()});
    }
    // A fractional limit and one padded with spaces are accepted. With 2.5, a row two minutes old
    // stays new and one three minutes old goes stale.
    for (const char* timeDiff : {"11", "0", "2.5", " 30 "}) {
        service.execute("UPDATE AVCmdFiles SET IsNew = 1");
        tables::markOldFiles(service, timeDiff);
        const double limit = std::stod(timeDiff);
        for (const Row& r : service.query("SELECT UpdateTime, IsNew FROM AVCmdFiles").rows) {
            const auto minutes = minutesBetween(*DateTime::parse(*r.fields[0]), clock.now());
            // A row stays new exactly when the DateDiff minutes are below the limit.
            EXPECT_EQ(*r.fields[1] == "1", minutes < limit) << *r.fields[0] << " with " << timeDiff;
        }
    }
}

TEST_F(TablesTest, RoomsOrderByDiscountNumericallyThenByInsertion)
{
    Database service = store.service();
    // The table is cleared first so that only these five rooms take part.
    tables::clearRooms(service);
    for (const char* r : {"B", "H", "K", "M", "Q"})
        tables::insertRoom(service, r, "9");
    service.execute("UPDATE Room SET Agio = '10' WHERE Room = 'M'");
    service.execute("UPDATE Room SET Agio = '8.5' WHERE Room IN ('H', 'Q')");
    service.execute("UPDATE Room SET Agio = '7.5' WHERE Room = 'K'");
    std::string order;
    for (const auto& row : tables::roomsByAgio(service))
        order += row.room;
    // Rooms run from the highest Agio down, compared as numbers (a text compare would put "10"
    // below "8.5"). The tie between H and Q keeps insertion order. B keeps the Agio insertRoom
    // gave it, which sorts below 7.5. That gives MHQKB.
    EXPECT_EQ(order, "MHQKB");
    tables::clearRooms(service);
    EXPECT_TRUE(tables::roomsByAgio(service).empty());
}

TEST(Tables, DiscountTextsOrderAsTheNumbersTheySpell)
{
    // Leading and trailing spaces and a sign are accepted. Empty text, exponents, inf, trailing
    // characters and malformed numbers all count as 0.
    const std::pair<const char*, double> cases[] = {
        {"10", 10},  {"8.5", 8.5}, {" 7.5 ", 7.5}, {"+3", 3},  {"-1", -1},   {".5", 0.5},  {"6.", 6}, {"0", 0}, {"", 0},
        {"特价", 0}, {"7x", 0},    {"1e3", 0},     {"inf", 0}, {"8.5折", 0}, {"1.2.3", 0}, {"-", 0},  {".", 0},
    };
    for (const auto& [text, value] : cases)
        EXPECT_EQ(tables::agioOrderValue(text), value) << text;
}

} // namespace
} // namespace yandrel
