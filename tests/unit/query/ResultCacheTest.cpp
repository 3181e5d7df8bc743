/*
 * Exercises ResultCache, which copies a converted answer page into Update/ under a name made from
 * the clock, and keeps one AVCmdFiles row per query key. That row holds a use count, the last use,
 * the update time and an IsNew flag. The fixture clock starts at 2026-12-12 10:00:59, so the first
 * recorded name is 20261212100059. The tests follow the order the cache expects: markOldFile with
 * the TimeDiff minutes, then answerFromCache, and on a miss recordAnswer, which copies `converted`
 * and then refreshes or adds the row.
 */
#include "query/ResultCache.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "platform/Clock.h"
#include "platform/RuntimeError.h"
#include "platform/TextFile.h"
#include "store/Database.h"
#include "store/Tables.h"
#include "support/TempProgramFolder.h"

namespace yandrel {
namespace {

class ResultCacheTest : public ::testing::Test {
protected:
    testing::TempProgramFolder dir;
    ProgramFolder folder = dir.folder();
    SettableClock clock{DateTime::fromParts(2026, 12, 12, 10, 0, 59)};
    Store store{folder, clock};
    ResultCache cache{store, folder};
    // The page a fetch produced; SetUp gives it three known lines so that copies can be compared.
    const std::filesystem::path converted = dir.root() / "YD_UpdateFile.htm";

    void SetUp() override { textfile::writeLines(converted, {"<html>", "converted", "</html>"}); }

    std::string record(const QueryFields& q) { return cache.recordAnswer(q, converted); }

    // The stored row named `fileName`.
    tables::CacheRow row(const std::string& fileName)
    {
        Database db = store.service();
        const Rows rows = db.query("SELECT QueryTime, LastQueryTime, UpdateTime, IsNew FROM AVCmdFiles "
                                   "WHERE FileName = ?",
                                   {fileName});
        EXPECT_EQ(rows.rows.size(), 1u);
        tables::CacheRow r;
        const auto& f = rows.rows.at(0).fields;
        // The value_or fallbacks let a NULL column read as 0 or as empty instead of making stoll
        // throw.
        r.queryTime = std::stoll(f[0].value_or("0"));
        r.lastQueryTime = f[1].value_or("");
        r.updateTime = f[2].value_or("");
        r.isNew = std::stoll(f[3].value_or("0"));
        return r;
    }
};

TEST_F(ResultCacheTest, AnswerIsRecordedThenServedWhileFreshAndRefreshedWhenStale)
{
    const QueryFields q{"AV PEKSHA/12DEC", "", "AVPEKSHA12DEC", ""};
    // The table starts empty, so the first lookup misses.
    EXPECT_FALSE(cache.answerFromCache(q).has_value());
    const std::string name = record(q);
    EXPECT_EQ(name, "20261212100059");

    // Ten minutes after the fetch, with TimeDiff 11, the row is still fresh because 10 is less
    // than 11.
    clock.set(DateTime::fromParts(2026, 12, 12, 10, 10, 59));
    cache.markOldFile("11");
    EXPECT_EQ(cache.answerFromCache(q), name);
    auto used = row(name);
    // The count is 2: one for the recording and one for this cache answer.
    EXPECT_EQ(used.queryTime, 2);
    EXPECT_EQ(used.lastQueryTime, "2026-12-12 10:10:59");
    EXPECT_EQ(used.updateTime, "2026-12-12 10:00:59") << "a cache answer does not refresh the page";

    // At 10:11:00 the minute rule counts 11 boundaries since 10:00:59, which is not below 11, so
    // the row loses IsNew and the lookup misses.
    clock.set(DateTime::fromParts(2026, 12, 12, 10, 11, 0));
    cache.markOldFile("11");
    EXPECT_FALSE(cache.answerFromCache(q).has_value());
    EXPECT_EQ(record(q), name) << "the same row and file are refreshed";
    auto refreshed = row(name);
    EXPECT_EQ(refreshed.isNew, 1);
    // A refreshing record also counts as a use, taking the count from 2 to 3.
    EXPECT_EQ(refreshed.queryTime, 3);
    EXPECT_EQ(refreshed.updateTime, "2026-12-12 10:11:00");
}

TEST_F(ResultCacheTest, KeyIsCommandOrCopyWithTheSameReturnDate)
{
    const std::string name = record({"AV PEKSHA", "", "COPY1", "x"});
    // The commands differ, but the copy COPY1 and the empty RetDate match. The fourth field ("x"
    // against "") plays no part in the key.
    EXPECT_EQ(cache.answerFromCache({"AV  PEKSHA", "", "COPY1", ""}), name) << "a copy match answers";
    EXPECT_FALSE(cache.answerFromCache({"AV PEKSHA", "15DEC", "COPY1", ""}).has_value()) << "RetDate differs";
    clock.advance(std::chrono::seconds(5));
    // RetDate belongs to both keys, so the 15DEC query gets its own row, and a file name taken
    // from the clock five seconds later.
    EXPECT_NE(record({"AV PEKSHA", "15DEC", "COPY1", ""}), name) << "a separate row";
}

TEST_F(ResultCacheTest, TwoAnswersWithinOneSecondGetDistinctFileNames)
{
    const std::string first = record({"AV PEKSHA", "", "PEKSHA", ""});
    const std::string second = record({"AV CANSHA", "", "CANSHA", ""});
    const std::string third = record({"AV CTUSHA", "", "CTUSHA", ""});
    // Names made within one second are moved forward one second at a time, carrying into the
    // minutes: 100059, then 100100, then 100101.
    EXPECT_EQ(first, "20261212100059");
    EXPECT_EQ(second, "20261212100100");
    EXPECT_EQ(third, "20261212100101");
    // cachedPage joins the root folder, Update, and the name with .htm appended.
    EXPECT_EQ(cache.cachedPage(second), dir.root() / "Update" / "20261212100100.htm");
}

TEST_F(ResultCacheTest, AnEmptyCopyNeverMatchesAnotherCommand)
{
    record({"AV PEKSHA", "", "", ""});
    // An empty copy is not used as a key; otherwise these two queries would share a row.
    EXPECT_FALSE(cache.answerFromCache({"AV CANSHA", "", "", ""}).has_value());
    clock.advance(std::chrono::seconds(1));
    EXPECT_NE(record({"AV CANSHA", "", "", ""}), "20261212100059");
}

TEST_F(ResultCacheTest, OnlyTheFirstMatchingRowCounts)
{
    Database db = store.service();
    // Two matching rows are stored, the first stale (IsNew 0). Lookup looks only at the first row,
    // so it misses even though a fresh second row exists.
    db.execute("INSERT INTO AVCmdFiles (AVCmd, RetDate, AVCmdCopy, FileName, UpdateTime, QueryTime, IsNew) VALUES "
               "('AV X', '', '', 'stale', '2026-12-12 09:00:00', 1, 0), "
               "('AV X', '', '', 'fresh', '2026-12-12 10:00:00', 1, 1)");
    EXPECT_FALSE(cache.answerFromCache({"AV X", "", "", ""}).has_value());
    EXPECT_EQ(record({"AV X", "", "", ""}), "stale") << "the first row is refreshed";
}

// The page of a fresh row is what the agent is shown: when it is gone or cannot be read the
// row answers nothing, and the answer fetched instead refreshes that row and page.
TEST_F(ResultCacheTest, AFreshRowWhosePageCannotBeReadIsAMiss)
{
    struct Case {
        const char* what;
        void (*damage)(const std::filesystem::path& page);
    };
    const Case cases[] = {
        {"page removed", [](const std::filesystem::path& page) { std::filesystem::remove(page); }},
        {"page empty", [](const std::filesystem::path& page) { std::filesystem::resize_file(page, 0); }},
        {"a folder in its place",
         [](const std::filesystem::path& page) {
             std::filesystem::remove(page);
             std::filesystem::create_directory(page);
         }},
    };
    // Each case moves the clock one second so that every query gets its own file name.
    for (const Case& c : cases) {
        const QueryFields q{std::string("AV ") + c.what, "", "", ""};
        clock.advance(std::chrono::seconds(1));
        const std::string name = record(q);
        const std::filesystem::path page = cache.cachedPage(name);
        EXPECT_EQ(textfile::readLines(page), (std::vector<std::string>{"<html>", "converted", "</html>"})) << c.what;
        c.damage(page);
        EXPECT_FALSE(cache.answerFromCache(q).has_value()) << c.what;
        EXPECT_EQ(row(name).queryTime, 1) << c.what << ": a miss records no use";
        // The folder must go, or the refresh could not copy the page back into that place.
        if (std::filesystem::is_directory(page))
            std::filesystem::remove(page);
        // The miss is refreshed through the same row and file name rather than a new row.
        EXPECT_EQ(record(q), name) << c.what;
        EXPECT_EQ(row(name).queryTime, 2) << c.what;
        EXPECT_EQ(cache.answerFromCache(q), name) << c.what << ": the page is back";
    }
}

// The cached page is complete before its row is fresh: a page that cannot be copied leaves the
// row as it was, so no fresh row ever points at a missing page.
TEST_F(ResultCacheTest, AnAnswerThatCannotBeCopiedLeavesTheRowsAsTheyWere)
{
    const QueryFields q{"AV PEKSHA", "", "", ""};
    // With the source page gone, the copy fails before any row is written.
    std::filesystem::remove(converted);
    EXPECT_THROW(record(q), RuntimeError);
    Database db = store.service();
    // No row was added, so no row can point at a page that was never copied.
    EXPECT_EQ(db.queryValue("SELECT count(*) FROM AVCmdFiles")->value_or(""), "0");
}

} // namespace
} // namespace yandrel
