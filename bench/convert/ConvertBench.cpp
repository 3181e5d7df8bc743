// Speed of the two page conversions, shipped against literal:
//  - the plan-C filter pipeline (filter rules, TrimTagText, RewriteAvRows) on pages of three
//    shapes, 250 KB next to the literal reference (which replaces every occurrence of each
//    match over the whole text) and 2 MB, the time ratio of a 2 MB to a 1 MB page of each
//    shape, and each of the three every-occurrence operations on their own;
//  - GetHTMLCode on a generated booking page of 500 flights in two segments with 2,000 Info
//    rows, from file to file, and the conversion alone in memory.
// Byte rates are of the input page. The literal runs are slow (seconds per pass), so they run
// one iteration each; compare rates within one run of this program.
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <random>
#include <stdexcept>
#include <stdlib.h>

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

std::filesystem::path scratchFolder()
{
    std::string pattern = (std::filesystem::temp_directory_path() / "yandrel-convert-bench-XXXXXX").string();
    if (!mkdtemp(pattern.data()))
        throw std::runtime_error("no scratch folder");
    return pattern;
}

// A program folder with fresh copies of the delivered databases and Info grown to 2,000 rows
// (the generated pages' airlines first, so their classes find discounts).
struct Home {
    std::filesystem::path root = scratchFolder();
    ProgramFolder folder{root};
    SettableClock clock;
    Store store{folder, clock};
    Deployment deployment;

    Home()
    {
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

// The page shapes the filter must stay linear on: the generated page; every fare on the line
// after its "<BR>"; many small result bodies (scripts, form, a table of three rows, foot) one
// after the other.
enum Shape { kGenerated, kFaresOnNextLine, kSmallBodies };
const char* const kShapeNames[] = {"generated", "fares on next line", "small bodies"};

std::string shapedPage(int shape, size_t bytes)
{
    testing::PlanCPageOptions options;
    options.targetBytes = bytes;
    options.seed = 2026;
    if (shape == kFaresOnNextLine)
        options.faresOnNextLine = 100;
    if (shape == kSmallBodies)
        options.rowsPerBody = 3;
    return testing::GeneratePlanCPage(options);
}

// The whole pipeline (filter rules, TrimTagText, RewriteAvRows) on a page of each shape;
// literal:1 runs the literal reference instead.
void BM_FilterShape(benchmark::State& state)
{
    const int shape = static_cast<int>(state.range(0));
    const std::string page = shapedPage(shape, static_cast<size_t>(state.range(1)) * 1024);
    FilterC filter(home().store, home().folder);
    const bool literally = state.range(2) != 0;
    filter.LoadInfoTable();
    filter.LoadClassFlags();
    for (auto _ : state)
        benchmark::DoNotOptimize(literally ? literal::FilterBody(filter.infoRows(), page) : filter.Filter(page));
    bytes(state, page.size());
    state.SetLabel(kShapeNames[shape]);
}
BENCHMARK(BM_FilterShape)
    ->ArgNames({"shape", "kb", "literal"})
    ->Args({kGenerated, 250, 1})
    ->Args({kFaresOnNextLine, 250, 1})
    ->Args({kSmallBodies, 250, 1})
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FilterShape)
    ->ArgNames({"shape", "kb", "literal"})
    ->Args({kGenerated, 250, 0})
    ->Args({kFaresOnNextLine, 250, 0})
    ->Args({kSmallBodies, 250, 0})
    ->Args({kGenerated, 2048, 0})
    ->Args({kFaresOnNextLine, 2048, 0})
    ->Args({kSmallBodies, 2048, 0})
    ->Unit(benchmark::kMillisecond);

// Time of a 2 MB page over that of a 1 MB page of the same shape (linear: about 2), and the
// 2 MB page's rate, measured in the same iterations.
void BM_FilterDoubling(benchmark::State& state)
{
    const int shape = static_cast<int>(state.range(0));
    const std::string small = shapedPage(shape, 1024 * 1024);
    const std::string large = shapedPage(shape, 2 * 1024 * 1024);
    FilterC filter(home().store, home().folder);
    double smallSeconds = 0, largeSeconds = 0;
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(filter.Filter(small));
        const auto t1 = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(filter.Filter(large));
        const auto t2 = std::chrono::steady_clock::now();
        smallSeconds += std::chrono::duration<double>(t1 - t0).count();
        largeSeconds += std::chrono::duration<double>(t2 - t1).count();
    }
    state.counters["ratio_2MB_1MB"] = largeSeconds / smallSeconds;
    state.counters["MB/s_2MB"] =
        static_cast<double>(large.size()) * static_cast<double>(state.iterations()) / largeSeconds / (1024.0 * 1024.0);
    state.SetLabel(kShapeNames[shape]);
}
BENCHMARK(BM_FilterDoubling)
    ->ArgName("shape")
    ->Arg(kGenerated)
    ->Arg(kFaresOnNextLine)
    ->Arg(kSmallBodies)
    ->Unit(benchmark::kMillisecond)
    ->MinTime(2.0);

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
