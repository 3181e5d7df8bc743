#include "query/ResultCache.h"

#include <gtest/gtest.h>

#include "platform/Clock.h"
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
    EXPECT_FALSE(cache.answerFromCache(q).has_value());
    const std::string name = cache.recordAnswer(q);
    EXPECT_EQ(name, "20261212100059");

    clock.set(DateTime::fromParts(2026, 12, 12, 10, 10, 59));
    cache.markOldFile("11");
    EXPECT_EQ(cache.answerFromCache(q), name);
    auto used = row(name);
    EXPECT_EQ(used.queryTime, 2);
    EXPECT_EQ(used.lastQueryTime, "2026-12-12 10:10:59");
    EXPECT_EQ(used.updateTime, "2026-12-12 10:00:59") << "a cache answer does not refresh the page";

    clock.set(DateTime::fromParts(2026, 12, 12, 10, 11, 0));
    cache.markOldFile("11");
    EXPECT_FALSE(cache.answerFromCache(q).has_value());
    EXPECT_EQ(cache.recordAnswer(q), name) << "the same row and file are refreshed";
    auto refreshed = row(name);
    EXPECT_EQ(refreshed.isNew, 1);
    EXPECT_EQ(refreshed.queryTime, 3);
    EXPECT_EQ(refreshed.updateTime, "2026-12-12 10:11:00");
}

TEST_F(ResultCacheTest, KeyIsCommandOrCopyWithTheSameReturnDate)
{
    const std::string name = cache.recordAnswer({"AV PEKSHA", "", "COPY1", "x"});
    EXPECT_EQ(cache.answerFromCache({"AV  PEKSHA", "", "COPY1", ""}), name) << "a copy match answers";
    EXPECT_FALSE(cache.answerFromCache({"AV PEKSHA", "15DEC", "COPY1", ""}).has_value()) << "RetDate differs";
    clock.advance(std::chrono::seconds(5));
    EXPECT_NE(cache.recordAnswer({"AV PEKSHA", "15DEC", "COPY1", ""}), name) << "a separate row";
}

TEST_F(ResultCacheTest, TwoAnswersWithinOneSecondGetDistinctFileNames)
{
    const std::string first = cache.recordAnswer({"AV PEKSHA", "", "PEKSHA", ""});
    const std::string second = cache.recordAnswer({"AV CANSHA", "", "CANSHA", ""});
    const std::string third = cache.recordAnswer({"AV CTUSHA", "", "CTUSHA", ""});
    EXPECT_EQ(first, "20261212100059");
    EXPECT_EQ(second, "20261212100100");
    EXPECT_EQ(third, "20261212100101");
    EXPECT_EQ(cache.cachedPage(second), dir.root() / "Update" / "20261212100100.htm");
}

TEST_F(ResultCacheTest, AnEmptyCopyNeverMatchesAnotherCommand)
{
    cache.recordAnswer({"AV PEKSHA", "", "", ""});
    EXPECT_FALSE(cache.answerFromCache({"AV CANSHA", "", "", ""}).has_value());
    clock.advance(std::chrono::seconds(1));
    EXPECT_NE(cache.recordAnswer({"AV CANSHA", "", "", ""}), "20261212100059");
}

TEST_F(ResultCacheTest, OnlyTheFirstMatchingRowCounts)
{
    Database db = store.service();
    db.execute("INSERT INTO AVCmdFiles (AVCmd, RetDate, AVCmdCopy, FileName, UpdateTime, QueryTime, IsNew) VALUES "
               "('AV X', '', '', 'stale', '2026-12-12 09:00:00', 1, 0), "
               "('AV X', '', '', 'fresh', '2026-12-12 10:00:00', 1, 1)");
    EXPECT_FALSE(cache.answerFromCache({"AV X", "", "", ""}).has_value());
    EXPECT_EQ(cache.recordAnswer({"AV X", "", "", ""}), "stale") << "the first row is refreshed";
}

} // namespace
} // namespace yandrel
