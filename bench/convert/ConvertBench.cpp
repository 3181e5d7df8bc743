// Speed of the two page conversions, shipped against literal:
//  - the plan-C filter pipeline (filter rules, TrimTagText, RewriteAvRows) on a generated 2 MB
//    page, and each of the three every-occurrence operations on their own, against the
//    literal reference that replaces every occurrence of each match over the whole text;
//  - GetHTMLCode on a generated booking page of 500 flights in two segments with 2,000 Info
//    rows, from file to file, and the conversion alone in memory.
// Byte rates are of the input page. The literal runs are slow (seconds per pass), so they run
// one iteration each; compare rates within one run of this program.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <random>

#include "GeneratedPages.h"
#include "LiteralFilter.h"
#include "convert/ExtractReplace.h"
#include "convert/FareTableConverter.h"
#include "convert/FilterC.h"
#include "convert/FilterRules.h"
#include "convert/TrimTagText.h"
#include "platform/Clock.h"
#include "platform/Deployment.h"
#include "platform/ProgramFolder.h"
#include "platform/TextFile.h"
#include "store/Database.h"

namespace {

using namespace yandrel;

// A program folder with fresh copies of the delivered databases and Info grown to 2,000 rows
// (the generated pages' airlines first, so their classes find discounts).
struct Home {
    std::filesystem::path root = std::filesystem::temp_directory_path() / "yandrel-convert-bench";
    ProgramFolder folder{root};
    SettableClock clock;
    Store store{folder, clock};
    Deployment deployment;

    Home()
    {
        std::filesystem::remove_all(root);
        std::filesystem::create_directories(root);
        for (const char* name : {"Yandrel.MDB", "data.MDB"})
            std::filesystem::copy_file(std::filesystem::path(YANDREL_PROGRAM_DIR) / name, root / name);
        folder = ProgramFolder(root);
        Database reference = store.reference();
        const int delivered = std::stoi(*reference.queryValue("SELECT count(*) FROM Info").value());
        std::mt19937 random(3);
        const std::string letters = "ABDEGHIJKLMNOPQRSTUVWXZ";
        reference.begin();
        for (int i = delivered; i < 2000; ++i) {
            const size_t n = static_cast<size_t>(i);
            const std::string airline =
                n < 400 ? testing::GeneratedAirlines()[n % testing::GeneratedAirlines().size()]
                        : std::string(1, static_cast<char>('A' + n % 26)) + static_cast<char>('A' + (n / 26) % 26);
            reference.execute("INSERT INTO Info (Flight, Room, Content) VALUES (?, ?, ?)",
                              {airline, std::string(1, letters[random() % letters.size()]),
                               std::to_string(3 + random() % 9) + (random() % 2 ? ".5" : "")});
        }
        reference.commit();
    }
    ~Home() { std::filesystem::remove_all(root); }
};

Home& home()
{
    static Home h;
    return h;
}

const std::string& planCPage()
{
    static const std::string page = [] {
        testing::PlanCPageOptions options;
        options.targetBytes = 2 * 1024 * 1024;
        options.seed = 2026;
        return testing::GeneratePlanCPage(options);
    }();
    return page;
}

void bytes(benchmark::State& state, size_t size)
{
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(size));
}

void BM_FilterPipeline(benchmark::State& state)
{
    FilterC filter(home().store, home().folder);
    for (auto _ : state)
        benchmark::DoNotOptimize(filter.Filter(planCPage()));
    bytes(state, planCPage().size());
}
BENCHMARK(BM_FilterPipeline)->Unit(benchmark::kMillisecond);

void BM_FilterPipelineLiteral(benchmark::State& state)
{
    FilterC filter(home().store, home().folder);
    for (auto _ : state) {
        filter.LoadInfoTable();
        filter.LoadClassFlags();
        benchmark::DoNotOptimize(literal::FilterBody(filter.infoRows(), planCPage()));
    }
    bytes(state, planCPage().size());
}
BENCHMARK(BM_FilterPipelineLiteral)->Unit(benchmark::kMillisecond)->Iterations(1);

// The three operations on their own, each on the text it meets in the pipeline.
const std::string& afterRules()
{
    static const std::string text = [] {
        std::string t = planCPage();
        // Rule 28 runs last among the rules; the others barely change the availability rows.
        const FilterRule rule = BuildFilterRules()[27];
        return ExtractReplace(t, rule.pattern, rule.replacement);
    }();
    return text;
}

const std::string& afterTrim()
{
    static const std::string text = TrimTagText(afterRules());
    return text;
}

void BM_ExtractReplace(benchmark::State& state)
{
    const FilterRule rule = BuildFilterRules()[27];
    const bool literally = state.range(0) != 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(
            literally ? literal::ExtractReplace(planCPage(), literal::kRadioPattern, literal::kRadioInnerPattern)
                      : ExtractReplace(planCPage(), rule.pattern, rule.replacement));
    bytes(state, planCPage().size());
}
BENCHMARK(BM_ExtractReplace)->ArgName("literal")->Arg(0)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ExtractReplace)->ArgName("literal")->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_TrimTagText(benchmark::State& state)
{
    const bool literally = state.range(0) != 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(literally ? literal::TrimTagText(afterRules()) : TrimTagText(afterRules()));
    bytes(state, afterRules().size());
}
BENCHMARK(BM_TrimTagText)->ArgName("literal")->Arg(0)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TrimTagText)->ArgName("literal")->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_RewriteAvRows(benchmark::State& state)
{
    const bool literally = state.range(0) != 0;
    FilterC filter(home().store, home().folder);
    filter.LoadInfoTable();
    filter.LoadClassFlags();
    for (auto _ : state)
        benchmark::DoNotOptimize(literally ? literal::RewriteAvRows(filter.infoRows(), afterTrim())
                                           : filter.RewriteAvRows(afterTrim()));
    bytes(state, afterTrim().size());
}
BENCHMARK(BM_RewriteAvRows)->ArgName("literal")->Arg(0)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RewriteAvRows)->ArgName("literal")->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(1);

// --- GetHTMLCode -------------------------------------------------------------------------

const std::vector<std::string>& farePage()
{
    static const std::vector<std::string> page = testing::GenerateFarePage({250, 250, 2026});
    return page;
}

size_t farePageBytes()
{
    size_t size = 0;
    for (const std::string& line : farePage())
        size += line.size() + 2;
    return size;
}

void BM_GetHTMLCode(benchmark::State& state)
{
    const auto input = home().root / "YD_DownFile.htm";
    const auto output = home().root / "YD_UpdateFile.htm";
    textfile::writeLines(input, farePage());
    FareTableConverter converter(home().store, home().deployment);
    for (auto _ : state)
        converter.GetHTMLCode(input, output);
    bytes(state, farePageBytes());
}
BENCHMARK(BM_GetHTMLCode)->Unit(benchmark::kMillisecond);

void BM_FareConversionInMemory(benchmark::State& state)
{
    FareTableConverter converter(home().store, home().deployment);
    for (auto _ : state)
        benchmark::DoNotOptimize(converter.convert(farePage()));
    bytes(state, farePageBytes());
}
BENCHMARK(BM_FareConversionInMemory)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
