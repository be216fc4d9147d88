/*
 * Checks the helpers that turn byte sizes, durations, saving percentages and progress into display
 * text. The parameterized suites run their single TEST_P body once per listed value, and the
 * remaining tests call the helpers directly with fixed numbers.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>

#include "engine/FormatFileSize.h"
#include "engine/MediaProbe.h"
#include "engine/VideoResult.h"
#include "engine/VideoResultText.h"

namespace {

struct SizeCase {
    int64_t bytes;
    const char* text;
};

class FormatFileSizeTest : public testing::TestWithParam<SizeCase> {};

TEST_P(FormatFileSizeTest, FormatsWithItsUnit) {
    EXPECT_EQ(FormatFileSize(GetParam().bytes), GetParam().text);
}

// Below 1024 bytes the size stays in B and up to 1048575 it shows whole KB (1048575 / 1024 =
// 1023.99, shown as 1023KB); from 1048576 it shows M or G with two decimals, so 4831838208 = 4.5 *
// 1073741824 gives 4.50G.
INSTANTIATE_TEST_SUITE_P(Boundaries, FormatFileSizeTest,
                         testing::Values(SizeCase{0, "0B"}, SizeCase{-5, "-5B"}, SizeCase{1023, "1023B"},
                                         SizeCase{1024, "1KB"}, SizeCase{1048575, "1023KB"},
                                         SizeCase{1048576, "1.00M"},
                                         // single-precision scaling rounds up to the next unit's edge
                                         SizeCase{1073741823, "1024.00M"}, SizeCase{1073741824, "1.00G"},
                                         // 64-bit sizes: 5 GiB is not cut to its low 32 bits
                                         SizeCase{5368709120LL, "5.00G"}, SizeCase{4831838208LL, "4.50G"}));

struct DurationCase {
    double seconds;
    const char* text;
};

class DurationTextTest : public testing::TestWithParam<DurationCase> {};

TEST_P(DurationTextTest, ShowsWholeSeconds) {
    EXPECT_EQ(FormatDurationText(GetParam().seconds), GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(Rows, DurationTextTest,
                         testing::Values(DurationCase{3725.9, "01:02:05"}, DurationCase{0, "00:00:00"},
                                         DurationCase{59.99, "00:00:59"}, DurationCase{-1, "--:--:--"}));

// The first size is the source and the second the result: (5368709120 - 1342177280) / 5368709120 =
// 0.75 gives 75. A zero source gives 0 instead of a division by zero.
TEST(SavingPercentTest, ComparesSixtyFourBitSizes) {
    EXPECT_DOUBLE_EQ(SavingPercent(5368709120LL, 1342177280LL), 75.0);
    EXPECT_DOUBLE_EQ(SavingPercent(1000, 1500), -50.0);
    EXPECT_DOUBLE_EQ(SavingPercent(0, 100), 0.0);
}

// The saving text is built from the percent that is passed in, and a negative percent picks the
// loss colour.
TEST(VideoResultTextTest, LargerResultShowsANegativeSavingInRed) {
    const auto larger = MakeVideoResultText({"/o/a.mp4", 1000, 1500, SavingPercent(1000, 1500)});
    EXPECT_EQ(larger.resultSize, "1KB");
    EXPECT_EQ(larger.saving, "-50.00%");
    EXPECT_EQ(larger.savingColor, kSavingLossColor);
    const auto smaller = MakeVideoResultText({"/o/a.mp4", 5368709120LL, 1073741824LL, 80.0});
    EXPECT_EQ(smaller.resultSize, "1.00G");
    EXPECT_EQ(smaller.saving, "80.00%");
    EXPECT_EQ(smaller.savingColor, kSavingGainColor);
}

// The second field is the duration and the third the reached time, in milliseconds. A zero
// duration gives no percent and an empty label, and 1000 of 4000 gives 25%.
TEST(ProgressPercentTest, NeedsAKnownDuration) {
    EXPECT_EQ(ProgressPercent({1, 0, 5000}), std::nullopt);
    EXPECT_EQ(ProgressLabelText(ProgressPercent({1, 0, 5000})), "");
    EXPECT_EQ(ProgressLabelText(ProgressPercent({1, 4000, 1000})), "25%");
    // 359999000 / 360000000 is 99.9997%, which shows the percent is truncated to 99 instead of
    // being rounded.
    EXPECT_EQ(ProgressPercent({1, 10000, 2500}), 25);
    // the encoder may report a time past the probed duration
    EXPECT_EQ(ProgressPercent({1, 10000, 10500}), 100);
    // 100 hours of video at its last second: no overflow of the product
    EXPECT_EQ(ProgressPercent({1, 360000000, 359999000}), 99);
}

}  // namespace
