/*
 * Checks the text helpers for command-line output. Each table row gives an input and the result
 * ReplaceInvalidUtf8 must give. A separate test covers percent-escaping and escaping for a single
 * line.
 */
#include "cli/OutputText.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct Utf8Case {
    const char* name;
    std::string text;
    std::string replaced;  // what ReplaceInvalidUtf8 gives; equal to text when it is valid
};

class Utf8Test : public testing::TestWithParam<Utf8Case> {};

TEST_P(Utf8Test, ReplacesWhatIsNotUtf8) {
    const auto& row = GetParam();
    // A text counts as valid exactly when replacing changes nothing, which is why the valid rows
    // list the same text twice.
    EXPECT_EQ(IsValidUtf8(row.text), row.text == row.replaced);
    EXPECT_EQ(ReplaceInvalidUtf8(row.text), row.replaced);
    // Whatever the input, the replaced text passes the validity check.
    EXPECT_TRUE(IsValidUtf8(ReplaceInvalidUtf8(row.text)));
}

// The sequence each rejected byte becomes. The rows give one per byte: two bytes of a cut sequence
// give two, and a four-byte sequence above the range gives four.
const std::string kBad = "\xEF\xBF\xBD";

INSTANTIATE_TEST_SUITE_P(
    Texts, Utf8Test,
    testing::Values(Utf8Case{"Ascii", "clip.mp4", "clip.mp4"}, Utf8Case{"Chinese", "视频.mp4", "视频.mp4"},
                    Utf8Case{"FourBytes", "\xF0\x9F\x8E\xAC", "\xF0\x9F\x8E\xAC"},
                    Utf8Case{"Latin1Byte", "caf\xE9.mp4", "caf" + kBad + ".mp4"},
                    Utf8Case{"StrayContinuation", "a\x80z", "a" + kBad + "z"},
                    Utf8Case{"CutSequenceAtEnd", "a\xE8\xA7", "a" + kBad + kBad},
                    Utf8Case{"Overlong", "\xC0\xAF", kBad + kBad},
                    Utf8Case{"Surrogate", "\xED\xA0\x80", kBad + kBad + kBad},
                    Utf8Case{"AboveUnicode", "\xF4\x90\x80\x80", kBad + kBad + kBad + kBad}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(OutputTextTest, BytesAndLinesAreEscaped) {
    EXPECT_EQ(PercentEscapedBytes("/v/a b%\xFF.mp4"), "/v/a%20b%25%FF.mp4");
    // The literal is split after \x01 because a hex escape takes every following hex digit, so
    // "\x01f" would be read as one character.
    EXPECT_EQ(EscapeForLine("a\nb\rc\td\\e\x01"
                            "f 视频"),
              "a\\nb\\rc\\td\\\\e\\x01f 视频");
}

}  // namespace
