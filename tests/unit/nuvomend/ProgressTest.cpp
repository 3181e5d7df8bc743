#include "nuvomend/Progress.h"

#include <gtest/gtest.h>

#include "nuvomend/StateText.h"

namespace nuvomend {
namespace {

TEST(ProgressTest, StepCountRoundsHalvesToEvenAndNeverGivesZero)
{
    const std::pair<double, int> cases[] = {
        {1, 9},
        {2, 17},
        {0.05, 5},
        {0.29296875, 2},
        {1.40625, 12},
        {0, 5},
        // Beyond the old 16-bit range (about 3.8 GB) the count keeps growing...
        {4000, 34133},
        // ...and is clamped to the bar's range instead of overflowing.
        {1e12, kProgressBarLimit},
    };
    for (const auto& [size, steps] : cases)
        EXPECT_EQ(stepCount(size), steps) << "size " << size;
}

TEST(ProgressTest, LabelHasTwoDecimalsHalvesToEvenWithoutTrailingZeros)
{
    const struct {
        long long value, max;
        const char* label;
    } cases[] = {
        {3, 9, "33.33%"}, {9, 9, "100%"},    {0, 9, "0%"},      {1, 8, "12.5%"},
        {2, 3, "66.67%"}, {1, 800, "0.12%"}, {3, 800, "0.38%"}, {kProgressBarLimit, kProgressBarLimit, "100%"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(percentLabel(c.value, c.max), c.label) << c.value << " of " << c.max;
}

TEST(ProgressTest, StepStopsAtMax)
{
    Progress progress;
    progress.setRange(0, 9);
    progress.setValue(8);
    progress.step();
    EXPECT_EQ(progress.value(), 9);
    progress.step();
    EXPECT_EQ(progress.value(), 9);
    // A value left above a smaller new maximum drops to it at the next step.
    progress.setValue(20);
    progress.step();
    EXPECT_EQ(progress.value(), 9);
}

TEST(ProgressTest, StateTexts)
{
    EXPECT_EQ(stateText(0), "No state information is available.");
    EXPECT_EQ(stateText(7), "Receiving a response from the remote server.");
    EXPECT_EQ(stateText(12), "The request was completed, all data has been received.");
    EXPECT_EQ(stateText(13), "Unknown state: 13");
    EXPECT_EQ(stateText(-1), "Unknown state: -1");
}

} // namespace
} // namespace nuvomend
