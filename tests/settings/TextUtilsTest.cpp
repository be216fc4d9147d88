/*
 * Tests the text helpers: conversions between UTF-8 narrow strings and UTF-16, splitting on a set
 * of delimiters, formatting into a reused string buffer, and PrintLog's routing to the log. Each
 * conversion row must turn into the other form in both directions, and the narrow-to-narrow
 * conversions must leave valid UTF-8 unchanged. Invalid input must come out as U+FFFD rather than
 * failing.
 */
#include "settings/TextUtils.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/Log.h"

namespace {

struct ConversionCase {
    const char* name;
    std::string narrow;
    std::u16string wide;
};

class ConversionTest : public testing::TestWithParam<ConversionCase> {};

TEST_P(ConversionTest, NarrowAndWideMatch) {
    const ConversionCase& row = GetParam();
    EXPECT_EQ(AnsiToWide(row.narrow), row.wide);
    EXPECT_EQ(WideToUtf8(row.wide), row.narrow);
    EXPECT_EQ(WideToAnsi(row.wide), row.narrow);
    EXPECT_EQ(AnsiToUtf8(row.narrow), row.narrow);
    // Valid UTF-8 passes through both narrow-to-narrow conversions byte for byte.
    EXPECT_EQ(Utf8ToAnsi(row.narrow), row.narrow);
}

INSTANTIATE_TEST_SUITE_P(
    Rows, ConversionTest,
    testing::Values(ConversionCase{"Empty", "", u""},
                    ConversionCase{"Ascii", "C:/video 1.mp4", u"C:/video 1.mp4"},
                    ConversionCase{"Chinese", "视频压缩", u"视频压缩"},
                    ConversionCase{"TwoByte", "Größe", u"Größe"},
                    ConversionCase{"SurrogatePair", "a\xF0\x9F\x8E\xAC", u"a\U0001F3AC"},
                    ConversionCase{"ByteOrderMark", "\xEF\xBB\xBFx", u"\uFEFFx"},
                    ConversionCase{"EmbeddedZero", std::string("a\0b", 3), std::u16string(u"a\0b", 3)}),
    [](const testing::TestParamInfo<ConversionCase>& info) { return std::string(info.param.name); });

TEST(ConversionTest, BrokenInputBecomesReplacementCharacters) {
    // The literal is split so that "b" is not swallowed by the \xFF hex escape.
    EXPECT_EQ(AnsiToWide("a\xFF"
                         "b"),
              u"a\uFFFDb");
    // One replacement per bad byte: the two bytes of a cut three-byte sequence give two, the
    // overlong form gives two, and the encoded surrogate gives three.
    EXPECT_EQ(AnsiToWide("\xE8\xA7"), u"\uFFFD\uFFFD") << "cut sequence";
    EXPECT_EQ(AnsiToWide("\xC0\xAF"), u"\uFFFD\uFFFD") << "overlong form";
    EXPECT_EQ(AnsiToWide("\xED\xA0\x80"), u"\uFFFD\uFFFD\uFFFD") << "encoded surrogate";
    // A lone high surrogate becomes EF BF BD, the UTF-8 form of U+FFFD.
    EXPECT_EQ(WideToUtf8(std::u16string(1, char16_t(0xD800)) + u"x"), "\xEF\xBF\xBDx") << "lone surrogate";
    EXPECT_EQ(Utf8ToAnsi("ok\x80"), "ok\xEF\xBF\xBD");
}

struct SplitCase {
    std::string text;
    std::string delimiters;
    std::vector<std::string> pieces;
};

class SplitTextTest : public testing::TestWithParam<SplitCase> {};

TEST_P(SplitTextTest, DropsEmptyPieces) {
    // Runs of delimiters, and delimiters at either end, give no empty pieces; an empty delimiter
    // set returns the whole text as one piece.
    EXPECT_EQ(SplitText(GetParam().text, GetParam().delimiters), GetParam().pieces);
}

INSTANTIATE_TEST_SUITE_P(Rows, SplitTextTest,
                         testing::Values(SplitCase{"1.0.1720.0", ".", {"1", "0", "1720", "0"}},
                                         SplitCase{"a..b.", ".", {"a", "b"}}, SplitCase{".", ".", {}},
                                         SplitCase{"", ".", {}}, SplitCase{"abc", ".", {"abc"}},
                                         SplitCase{"a,b;c", ",;", {"a", "b", "c"}},
                                         SplitCase{"a b", "", {"a b"}}));

TEST(FormatTextTest, ReturnsTheLengthOfTheFormattedText) {
    std::string buffer = "old content";
    EXPECT_EQ(FormatText(buffer, "item-%d", 42), 7);
    EXPECT_EQ(buffer, "item-42");
    // The buffer must grow well past its old 11 bytes to hold all 1000 characters.
    EXPECT_EQ(FormatText(buffer, "%s", std::string(1000, 'x').c_str()), 1000);
    EXPECT_EQ(buffer.size(), 1000u);
    // An empty result empties the buffer instead of leaving old content.
    EXPECT_EQ(FormatText(buffer, "%s", ""), 0);
    EXPECT_EQ(buffer, "");
}

TEST(PrintLogTest, LogsTheFormattedTextAndLeavesStandardOutputAlone) {
    platform::LogCapture log;
    testing::internal::CaptureStdout();
    PrintLog("idleTaskList task_id: %d\n", 3);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    // Exactly one Info entry, with its trailing newline kept.
    EXPECT_EQ(log.Texts(platform::LogSeverity::Info), std::vector<std::string>{"idleTaskList task_id: 3\n"});
}

}  // namespace
