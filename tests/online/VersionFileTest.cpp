/*
 * Checks how version strings and the version file are read. ParseVersion keeps the first three
 * dot-separated numbers, and IsNewerVersion compares the resulting triples. ParseVersionFile reads
 * the version, md5, update and information keys with strict type checks, and shortens long
 * information text with CutAtCharacterBoundary so that no UTF-8 sequence is split.
 */
#include "online/VersionFile.h"

#include <gtest/gtest.h>

namespace {

struct VersionCase {
    const char* text;
    bool parses;
    VersionTriple triple;
};

TEST(ParseVersion, TakesTheFirstThreeNumbers) {
    // Numbers after the third are ignored and empty pieces are skipped, while a letter, space,
    // sign, suffix or a value past int rejects the whole string.
    const VersionCase cases[] = {
        {"1.0.1720.0", true, {1, 0, 1720}},
        {"2.0.0", true, {2, 0, 0}},
        {"1.0.1721.7.9", true, {1, 0, 1721}},
        {"1..0.5", true, {1, 0, 5}},  // empty pieces are dropped
        {"1.0", false, {}},
        {"", false, {}},
        {"1.a.3", false, {}},
        {"1.0.1721-beta", false, {}},
        {"1.0. 3", false, {}},
        {"1.0.99999999999", false, {}},  // beyond int
        {"+1.0.0", false, {}},
    };
    for (const VersionCase& row : cases) {
        const auto parsed = ParseVersion(row.text);
        ASSERT_EQ(parsed.has_value(), row.parses) << row.text;
        if (parsed) {
            EXPECT_EQ(parsed->major, row.triple.major) << row.text;
            EXPECT_EQ(parsed->minor, row.triple.minor) << row.text;
            EXPECT_EQ(parsed->revision, row.triple.revision) << row.text;
        }
    }
}

TEST(IsNewerVersion, ComparesAgainstTheInstalledRelease) {
    // The installed release parses to (1, 0, 1720). 1.0.1720.9 and 1.0.1720 give that same triple
    // and are not newer, while 1.1.0 wins on its minor number despite the smaller revision.
    const VersionTriple installed = *ParseVersion("1.0.1720.0");
    const std::pair<const char*, bool> cases[] = {
        {"1.0.1721.0", true}, {"1.0.1720.9", false}, {"1.0.1720", false},    {"0.9.9999", false},
        {"2.0.0", true},      {"1.1.0", true},       {"1.0.1719.99", false},
    };
    for (const auto& [offered, newer] : cases) {
        // Every offered text in the table parses, so the dereference always has a value.
        EXPECT_EQ(IsNewerVersion(*ParseVersion(offered), installed), newer) << offered;
    }
}

TEST(ParseVersionFile, ReadsTheFourKeys) {
    const auto file =
        ParseVersionFile(R"({"version":"1.0.1721.0","md5":"0123456789abcdef0123456789abcdef","update":2,)"
                         R"("information":"修复问题","other":[1]})");
    ASSERT_TRUE(file);
    EXPECT_EQ(file->version, "1.0.1721.0");
    EXPECT_EQ(file->md5, "0123456789abcdef0123456789abcdef");
    EXPECT_EQ(file->update, 2);
    EXPECT_EQ(file->information, "修复问题");
}

TEST(ParseVersionFile, MissingKeysReadAsEmptyOrZero) {
    // Only version is required; the other three keys fall back to empty or zero.
    const auto file = ParseVersionFile(R"({"version":"2.0.0"})");
    ASSERT_TRUE(file);
    EXPECT_EQ(file->md5, "");
    EXPECT_EQ(file->update, 0);
    EXPECT_EQ(file->information, "");
}

TEST(ParseVersionFile, RejectsWhatItCannotRead) {
    // Rejected: bodies that are not a JSON object, a missing or non-string version, a version with
    // fewer than three numbers, an update that is not an integer within int, and md5 or
    // information that is not a string.
    const char* cases[] = {
        "",
        "<html><body>502 Bad Gateway</body></html>",
        "[1,2,3]",
        "\"1.0.1721.0\"",
        R"({"md5":"x"})",
        R"({"version":1})",
        R"({"version":"1.0"})",
        R"({"version":"1.0.x"})",
        R"({"version":"1.0.1721","update":"1"})",
        R"({"version":"1.0.1721","update":true})",
        R"({"version":"1.0.1721","update":1.5})",
        R"({"version":"1.0.1721","update":99999999999})",
        R"({"version":"1.0.1721","information":{"a":1}})",
        R"({"version":"1.0.1721","md5":5})",
    };
    for (const char* body : cases) {
        EXPECT_FALSE(ParseVersionFile(body)) << body;
    }
}

TEST(ParseVersionFile, LongInformationIsCutBetweenCharacters) {
    std::string notes;
    for (int i = 0; i < 100; ++i) {
        notes += "新";  // three bytes each
    }
    const auto file = ParseVersionFile(R"({"version":"2.0.0","information":")" + notes + "\"}");
    ASSERT_TRUE(file);
    // 100 three-byte characters make 300 bytes; the cut falls at 258, the end of the 86th whole
    // character.
    EXPECT_EQ(file->information.size(), 258u);
    EXPECT_EQ(file->information, notes.substr(0, 258));
}

TEST(CutAtCharacterBoundary, NeverSplitsASequence) {
    const std::string ascii(300, 'a');
    EXPECT_EQ(CutAtCharacterBoundary(ascii, 259), std::string(259, 'a'));
    EXPECT_EQ(CutAtCharacterBoundary(std::string(259, 'a'), 259), std::string(259, 'a'));
    // In ab新c, bytes 0-1 are a and b and 新 fills bytes 2-4, so limits 3 and 4 stop before it and
    // limit 5 takes it whole.
    EXPECT_EQ(CutAtCharacterBoundary("ab新c", 3), "ab");
    EXPECT_EQ(CutAtCharacterBoundary("ab新c", 4), "ab");
    EXPECT_EQ(CutAtCharacterBoundary("ab新c", 5), "ab新");
    EXPECT_EQ(CutAtCharacterBoundary("a😀", 4), "a");  // four-byte sequence
    // A zero limit gives an empty string.
    EXPECT_EQ(CutAtCharacterBoundary("新", 0), "");
}

}  // namespace
