/*
 * Table tests for the INI text helpers: FindIniValue reads one value from text, SetIniValue
 * returns the text with one entry set, IsWritableIniEntry says whether an entry can be written
 * without breaking the line structure, and ParseProfileInt turns value text into an int. The
 * round-trip test ties the writer to the reader: whatever quoting SetIniValue adds, FindIniValue
 * must strip exactly that.
 */
#include "platform/IniText.h"

#include <climits>
#include <optional>
#include <string>

#include <gtest/gtest.h>

namespace {

// One lookup row; expected is nullopt when the key must not be found.
struct FindCase {
    const char* name;
    std::string text;
    const char* section;
    const char* key;
    std::optional<std::string> expected;
};

class FindIniValueTest : public testing::TestWithParam<FindCase> {};

TEST_P(FindIniValueTest, FindsTheValueOfTheRightSectionAndKey) {
    const FindCase& row = GetParam();
    EXPECT_EQ(platform::FindIniValue(row.text, row.section, row.key), row.expected);
}

// Section and key match regardless of case and surrounding blanks, and a value loses its outer
// blanks and then one pair of matching quotes. Every section with the asked name is searched, so a
// key in a later [global] is found, while the first entry wins within a section. A key must match
// whole, and a line before any section header belongs to no section.
INSTANTIATE_TEST_SUITE_P(
    Rows, FindIniValueTest,
    testing::Values(
        FindCase{"Plain", "[global]\nremind=1\n", "global", "remind", "1"},
        FindCase{"SectionCaseDiffers", "[GLOBAL]\nremind=1\n", "global", "remind", "1"},
        FindCase{"KeyCaseDiffers", "[global]\nReMiNd=1\n", "global", "remind", "1"},
        FindCase{"AskedInOtherCase", "[global]\nremind=1\n", "Global", "REMIND", "1"},
        FindCase{"BlanksAroundEverything", "  [ global ]  \n  remind  =  1  \n", "global", "remind", "1"},
        FindCase{"DoubleQuotesStripped", "[global]\nversion=\" 1.0 \"\n", "global", "version", " 1.0 "},
        FindCase{"SingleQuotesStripped", "[global]\nversion='x'\n", "global", "version", "x"},
        FindCase{"UnmatchedQuoteKept", "[global]\nversion=\"x\n", "global", "version", "\"x"},
        FindCase{"EmptyValue", "[global]\nversion=\n", "global", "version", ""},
        FindCase{"ValueWithEquals", "[global]\noutput-dir=/a=b\n", "global", "output-dir", "/a=b"},
        FindCase{"CrLfLines", "[global]\r\nremind=1\r\n", "global", "remind", "1"},
        FindCase{"Utf8ByteOrderMark", "\xEF\xBB\xBF[global]\nremind=1\n", "global", "remind", "1"},
        FindCase{"NoLastLineEnd", "[global]\nremind=1", "global", "remind", "1"},
        FindCase{"FirstOfTwoWins", "[global]\nremind=1\nremind=2\n", "global", "remind", "1"},
        FindCase{"KeyInOtherSection", "[other]\nremind=1\n[global]\n", "global", "remind", std::nullopt},
        FindCase{"KeyBeforeAnySection", "remind=1\n[global]\n", "global", "remind", std::nullopt},
        FindCase{"SectionMissing", "[other]\nremind=1\n", "global", "remind", std::nullopt},
        FindCase{"KeyIsOnlyAPrefix", "[global]\nremind-me=1\n", "global", "remind", std::nullopt},
        FindCase{"LineWithoutEquals", "[global]\nremind\n", "global", "remind", std::nullopt},
        FindCase{"EmptyText", "", "global", "remind", std::nullopt},
        FindCase{"SecondSectionOfSameName", "[global]\na=1\n[x]\n[global]\nremind=3\n", "global", "remind",
                 "3"}),
    [](const testing::TestParamInfo<FindCase>& info) { return std::string(info.param.name); });

struct SetCase {
    const char* name;
    std::string before;
    const char* section;
    const char* key;
    const char* value;
    std::string after;
};

class SetIniValueTest : public testing::TestWithParam<SetCase> {};

TEST_P(SetIniValueTest, ChangesOnlyTheOneEntry) {
    const SetCase& row = GetParam();
    EXPECT_EQ(platform::SetIniValue(row.before, row.section, row.key, row.value), row.after);
}

// Every other line is kept byte for byte, and a replaced entry keeps everything up to and
// including its equals sign, so "  ReMind = 0" becomes "  ReMind =1". A new key goes after the
// last non-blank line of its section, and a missing section is appended at the end. The file's
// line end, LF or CR LF, is reused, and a last line without one gets one. A value with a blank at
// either end, or quotes at both ends, is wrapped in double quotes.
INSTANTIATE_TEST_SUITE_P(
    Rows, SetIniValueTest,
    testing::Values(
        SetCase{"EmptyFile", "", "global", "remind", "1", "[global]\nremind=1\n"},
        SetCase{"ReplaceKeepsOtherLines", "; note\n[global]\na=1\nremind=0\nb=2\n", "global", "remind", "1",
                "; note\n[global]\na=1\nremind=1\nb=2\n"},
        SetCase{"ReplaceKeepsKeySpelling", "[Global]\n  ReMind = 0\n", "global", "remind", "1",
                "[Global]\n  ReMind =1\n"},
        SetCase{"NewKeyAfterLastEntryOfSection", "[global]\na=1\n\n[other]\nx=1\n", "global", "b", "2",
                "[global]\na=1\nb=2\n\n[other]\nx=1\n"},
        SetCase{"NewKeyInEmptySection", "[global]\n[other]\n", "global", "b", "2",
                "[global]\nb=2\n[other]\n"},
        SetCase{"NewSectionAppended", "[other]\nx=1\n", "global", "b", "2", "[other]\nx=1\n[global]\nb=2\n"},
        SetCase{"LastLineWithoutLineEnd", "[global]\na=1", "global", "b", "2", "[global]\na=1\nb=2\n"},
        SetCase{"CrLfFileStaysCrLf", "[global]\r\na=1\r\n", "global", "b", "2", "[global]\r\na=1\r\nb=2\r\n"},
        SetCase{"SameKeyInOtherSectionUntouched", "[other]\nb=9\n[global]\n", "global", "b", "2",
                "[other]\nb=9\n[global]\nb=2\n"},
        SetCase{"BlanksAtEndQuoted", "", "global", "v", " x ", "[global]\nv=\" x \"\n"},
        SetCase{"QuotesAtBothEndsQuoted", "", "global", "v", "\"x\"", "[global]\nv=\"\"x\"\"\n"},
        SetCase{"EmptyValue", "[global]\nv=1\n", "global", "v", "", "[global]\nv=\n"}),
    [](const testing::TestParamInfo<SetCase>& info) { return std::string(info.param.name); });

// A lone double quote has no pair, so it is written and read back as it is; the other key shows
// that the write left its neighbour alone.
TEST(SetIniValueTest, EveryWrittenValueReadsBackUnchanged) {
    for (std::string value :
         {"", "plain", " lead", "trail ", "\"quoted\"", "'single'", "a=b", "\"", "中文 路径"}) {
        std::string text = platform::SetIniValue("[global]\nother=1\n", "global", "key", value);
        EXPECT_EQ(platform::FindIniValue(text, "global", "key"), value) << text;
        EXPECT_EQ(platform::FindIniValue(text, "global", "other"), "1");
    }
}

// Refused: a CR or LF in the value, an equals sign, brackets or only blanks in the key, a closing
// bracket in the section, and an empty section. Blanks inside a value are allowed.
TEST(IsWritableIniEntryTest, RejectsWhatWouldBreakTheLineStructure) {
    EXPECT_TRUE(platform::IsWritableIniEntry("global", "output-dir", "/home/a b/c"));
    EXPECT_FALSE(platform::IsWritableIniEntry("global", "output-dir", "/a\nremind=1"));
    EXPECT_FALSE(platform::IsWritableIniEntry("global", "output-dir", "/a\r"));
    EXPECT_FALSE(platform::IsWritableIniEntry("global", "a=b", "1"));
    EXPECT_FALSE(platform::IsWritableIniEntry("global", "[x]", "1"));
    EXPECT_FALSE(platform::IsWritableIniEntry("global", " ", "1"));
    EXPECT_FALSE(platform::IsWritableIniEntry("glo]bal", "a", "1"));
    EXPECT_FALSE(platform::IsWritableIniEntry("", "a", "1"));
}

struct IntCase {
    const char* text;
    int expected;
};

class ParseProfileIntTest : public testing::TestWithParam<IntCase> {};

TEST_P(ParseProfileIntTest, ReadsLikeTheProfileFunctions) {
    EXPECT_EQ(platform::ParseProfileInt(GetParam().text), GetParam().expected) << GetParam().text;
}

// Leading blanks or tabs are skipped, then at most one sign is read, then decimal digits up to the
// first other character, else 0; so "3.9" gives 3 and "0x10" gives 0. Numbers past the int range
// wrap modulo 2^32: 2147483648 gives INT_MIN, 4294967295 (2^32 - 1) gives -1 and 4294967296 gives
// 0.
INSTANTIATE_TEST_SUITE_P(Rows, ParseProfileIntTest,
                         testing::Values(IntCase{"44100", 44100}, IntCase{"0", 0}, IntCase{"  12", 12},
                                         IntCase{"\t7", 7}, IntCase{"+5", 5}, IntCase{"-3", -3},
                                         IntCase{"12abc", 12}, IntCase{"1 2", 1}, IntCase{"3.9", 3},
                                         IntCase{"abc", 0}, IntCase{"-", 0}, IntCase{"--1", 0},
                                         IntCase{"+-1", 0}, IntCase{"0x10", 0}, IntCase{"007", 7},
                                         IntCase{"2147483647", INT_MAX}, IntCase{"2147483648", INT_MIN},
                                         IntCase{"4294967295", -1}, IntCase{"4294967296", 0},
                                         IntCase{"-2147483648", INT_MIN}));

}  // namespace
