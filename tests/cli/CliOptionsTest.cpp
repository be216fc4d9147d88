/*
 * Checks ParseCliOptions, which turns an argument list into a result holding either filled-in
 * options or an error text. Options that are not given stay unset, so the stored configuration
 * applies to them, and flags such as json and help are plain true or false. The parameterized
 * cases give one bad argument list each and require the error to contain the named option or
 * value, which shows where the parser reports the option and where it reports the offending word.
 */
#include "cli/CliOptions.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

TEST(CliOptionsTest, ReadsEveryOption) {
    // "-" is taken as a file name, and "--" ends option parsing so "-b.mov" is also a file; "--"
    // itself does not appear among the files.
    const auto parsed = ParseCliOptions({"-o",
                                         "out dir",
                                         "--level",
                                         "limit",
                                         "--format",
                                         "mkv",
                                         "--size",
                                         "1280x720",
                                         "--crf",
                                         "30",
                                         "--preset",
                                         "fast",
                                         "--audio-channels",
                                         "1",
                                         "--sample-rate",
                                         "22050",
                                         "--audio-bitrate",
                                         "64000",
                                         "--json",
                                         "a.mov",
                                         "-",
                                         "--",
                                         "-b.mov"});
    ASSERT_TRUE(parsed.options) << parsed.error;
    const CliOptions& options = *parsed.options;
    EXPECT_EQ(options.outputDir, "out dir");
    EXPECT_EQ(options.compressType, CompressLevel::Limit);
    EXPECT_EQ(options.videoType, VideoContainer::Mkv);
    // "--size 1280x720" is split at the x into width and height.
    EXPECT_EQ(options.width, 1280);
    EXPECT_EQ(options.height, 720);
    EXPECT_EQ(options.crf, 30);
    // The preset word "fast" is expected to set balancedPreset to true.
    EXPECT_EQ(options.balancedPreset, true);
    EXPECT_EQ(options.audioChannels, 1);
    EXPECT_EQ(options.sampleRate, 22050);
    EXPECT_EQ(options.audioBitrate, 64000);
    EXPECT_TRUE(options.json);
    EXPECT_EQ(options.files, (std::vector<std::string>{"a.mov", "-", "-b.mov"}));
}

TEST(CliOptionsTest, ReadsTheImageOptions) {
    const auto parsed = ParseCliOptions({"--image-level", "deep", "--image-format", "jpg", "--ratio", "5",
                                         "--box", "300x200", "--gif-drop", "0", "a.png"});
    ASSERT_TRUE(parsed.options) << parsed.error;
    const CliOptions& options = *parsed.options;
    EXPECT_EQ(options.imageCompressType, CompressLevel::Deep);
    EXPECT_EQ(options.imageType, ImageFormat::Jpg);
    EXPECT_EQ(options.imageRatioIndex, 5);
    EXPECT_EQ(options.boxWidth, 300);
    EXPECT_EQ(options.boxHeight, 200);
    EXPECT_EQ(options.gifDropIndex, 0);
    // Giving only image options leaves the video options unset.
    EXPECT_FALSE(options.compressType);
    EXPECT_FALSE(options.width);
}

TEST(CliOptionsTest, UnsetOptionsKeepTheConfiguration) {
    const auto parsed = ParseCliOptions({"a.mov"});
    ASSERT_TRUE(parsed.options);
    // Each field is tested through the optional's bool conversion, so this fails as soon as any
    // one was filled in without being given.
    EXPECT_FALSE(parsed.options->outputDir || parsed.options->compressType || parsed.options->videoType ||
                 parsed.options->width || parsed.options->crf || parsed.options->balancedPreset ||
                 parsed.options->audioChannels || parsed.options->sampleRate ||
                 parsed.options->audioBitrate || parsed.options->imageCompressType ||
                 parsed.options->imageType || parsed.options->imageRatioIndex || parsed.options->boxWidth ||
                 parsed.options->gifDropIndex);
    EXPECT_FALSE(parsed.options->json);
}

// "--help" is accepted with no input files, unlike every other list, where an empty list of files
// is an error.
TEST(CliOptionsTest, HelpNeedsNoFiles) {
    const auto parsed = ParseCliOptions({"--help"});
    ASSERT_TRUE(parsed.options);
    EXPECT_TRUE(parsed.options->help);
}

struct UsageErrorCase {
    std::vector<std::string> arguments;
    // A substring that the error text must contain.
    const char* named;  // what the message must name
};

class CliUsageErrorTest : public testing::TestWithParam<UsageErrorCase> {};

TEST_P(CliUsageErrorTest, NamesTheBadOptionOrValue) {
    const auto parsed = ParseCliOptions(GetParam().arguments);
    EXPECT_FALSE(parsed.options);
    EXPECT_NE(parsed.error.find(GetParam().named), std::string::npos) << parsed.error;
}

// Range errors such as "--crf 52", "--ratio 6" or "--gif-drop 5" name the option, while unknown
// words and badly formed values such as "max", "avi" or "0x720" name the value. An option at the
// end with no value names that option, and an empty "-o" value is reported under its long name
// "--output".
INSTANTIATE_TEST_SUITE_P(
    Errors, CliUsageErrorTest,
    testing::Values(
        UsageErrorCase{{}, "no input files"}, UsageErrorCase{{"--bogus", "a"}, "--bogus"},
        UsageErrorCase{{"-x", "a"}, "-x"}, UsageErrorCase{{"a", "-o"}, "-o"},
        UsageErrorCase{{"a", "--level"}, "--level"}, UsageErrorCase{{"--level", "max", "a"}, "max"},
        UsageErrorCase{{"--format", "avi", "a"}, "avi"}, UsageErrorCase{{"--size", "1280", "a"}, "1280"},
        UsageErrorCase{{"--size", "0x720", "a"}, "0x720"}, UsageErrorCase{{"--size", "axb", "a"}, "axb"},
        UsageErrorCase{{"--crf", "52", "a"}, "--crf"}, UsageErrorCase{{"--crf", "2x", "a"}, "2x"},
        UsageErrorCase{{"--preset", "slow", "a"}, "slow"},
        UsageErrorCase{{"--audio-channels", "0", "a"}, "--audio-channels"},
        UsageErrorCase{{"--sample-rate", "-1", "a"}, "--sample-rate"},
        UsageErrorCase{{"--audio-bitrate", "", "a"}, "--audio-bitrate"},
        UsageErrorCase{{"--json=yes", "a"}, "--json"}, UsageErrorCase{{"--image-level", "max", "a"}, "max"},
        UsageErrorCase{{"--image-format", "png", "a"}, "png"},
        UsageErrorCase{{"--ratio", "6", "a"}, "--ratio"}, UsageErrorCase{{"--ratio", "-1", "a"}, "--ratio"},
        UsageErrorCase{{"--box", "300", "a"}, "300"}, UsageErrorCase{{"--box", "300x0", "a"}, "300x0"},
        UsageErrorCase{{"--gif-drop", "5", "a"}, "--gif-drop"},
        UsageErrorCase{{"a", "--gif-drop"}, "--gif-drop"}, UsageErrorCase{{"-o", "", "a"}, "--output"}));

}  // namespace
