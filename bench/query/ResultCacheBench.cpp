// The database work of one intercepted query (ageing, lookup, row update) against a cache of
// 100,000 rows, each step opening and closing its own connection as the program does.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <random>

#include "platform/Clock.h"
#include "platform/ProgramFolder.h"
#include "query/ResultCache.h"
#include "store/Database.h"

namespace {

using namespace yandrel;

struct Fixture {
    std::filesystem::path root = std::filesystem::temp_directory_path() / "yandrel-cache-bench";
    Fixture()
    {
        std::filesystem::remove_all(root);
        std::filesystem::create_directories(root);
        for (const char* name : {"Yandrel.MDB", "data.MDB"})
            std::filesystem::copy_file(std::filesystem::path(YANDREL_PROGRAM_DIR) / name, root / name);
    }
    ~Fixture() { std::filesystem::remove_all(root); }
};

void fill(Database& db, int rows, const DateTime& now)
{
    std::mt19937 random(7);
    db.begin();
    for (int i = 0; i < rows; ++i) {
        // Most rows are old and already stale; every hundredth was fetched in the last minutes.
        const int age = i % 100 == 0 ? static_cast<int>(random() % 300) : static_cast<int>(random() % (30 * 86400));
        const DateTime fetched = now.plusSeconds(-age);
        const std::string cmd = "AV PEK" + std::to_string(i) + "/12DEC";
        db.execute("INSERT INTO AVCmdFiles (AVCmd, RetDate, AVCmdCopy, RetDateCopy, FileName, CreateTime, "
                   "UpdateTime, LastQueryTime, QueryTime, IsNew) VALUES (?, '', ?, '', ?, ?, ?, ?, 1, ?)",
                   {cmd, "AVPEK" + std::to_string(i), fetched.digits14() + std::to_string(i), fetched.text(),
                    fetched.text(), fetched.text(), std::int64_t{minutesBetween(fetched, now) < 11}});
    }
    db.commit();
}

void BM_InterceptionDatabaseWork(benchmark::State& state)
{
    Fixture fixture;
    ProgramFolder folder(fixture.root);
    SettableClock clock(DateTime::fromParts(2026, 12, 12, 10, 0, 0));
    Store store(folder, clock);
    {
        Database db = store.service();
        fill(db, static_cast<int>(state.range(0)), clock.now());
    }
    ResultCache cache(store, folder);
    int i = 0;
    for (auto _ : state) {
        clock.advance(std::chrono::seconds(1));
        // Alternate a fresh row (found and updated) with a stale one (found, left alone).
        const int k = i++;
        const std::string n = std::to_string((k * 7919) % state.range(0) / 100 * 100 + (k % 2));
        const QueryFields q{"AV PEK" + n + "/12DEC", "", "AVPEK" + n, ""};
        cache.markOldFile("11");
        benchmark::DoNotOptimize(cache.answerFromCache(q));
    }
}
BENCHMARK(BM_InterceptionDatabaseWork)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

} // namespace

BENCHMARK_MAIN();
