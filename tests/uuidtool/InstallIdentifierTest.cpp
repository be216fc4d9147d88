#include "uuidtool/InstallIdentifier.h"

#include <deque>
#include <string>

#include <gtest/gtest.h>

namespace {

std::string Hex(const std::array<uint8_t, 9>& bytes) {
    static const char* digits = "0123456789abcdef";
    std::string text;
    for (uint8_t byte : bytes) {
        text += digits[byte >> 4];
        text += digits[byte & 15];
    }
    return text;
}

struct IdentifierCase {
    const char* name;
    platform::Guid guid;
    const char* bytes;       // the nine bytes, worked out by hand
    const char* identifier;  // their Base64 text
};

class IdentifierTest : public testing::TestWithParam<IdentifierCase> {};

TEST_P(IdentifierTest, GivesTheNineBytesAndTheirBase64Text) {
    const IdentifierCase& row = GetParam();
    EXPECT_EQ(Hex(IdentifierBytes(row.guid)), row.bytes);
    EXPECT_EQ(EncodeIdentifier(IdentifierBytes(row.guid)), row.identifier);
    IdentifierSources fixed;
    fixed.createGuid = [&] { return std::optional<platform::Guid>(row.guid); };
    EXPECT_EQ(MakeInstallIdentifier(fixed), row.identifier);
}

// Worked out by hand: K = data4[0..3] big-endian; data1^K low three bytes, data3^K low two bytes and
// (data4[4..7] big-endian)^K four bytes, each least significant first.
INSTANTIATE_TEST_SUITE_P(
    Rows, IdentifierTest,
    testing::Values(
        // K = B31D00DD: D834FC9D -> 9D FC 34; 10BA -> BA 10; B21B6207 -> 07 62 1B B2.
        IdentifierCase{"TypicalGuid",
                       {0x6B29FC40, 0xCA47, 0x1067, {0xB3, 0x1D, 0x00, 0xDD, 0x01, 0x06, 0x62, 0xDA}},
                       "9dfc34ba1007621bb2",
                       "nfw0uhAHYhuy"},
        // K = 80112233: 9225744B -> 4B 74 25; 6FDC -> DC 6F; C4444444 -> 44 44 44 C4.
        IdentifierCase{"KeyWithHighBit",
                       {0x12345678, 0x9ABC, 0x4DEF, {0x80, 0x11, 0x22, 0x33, 0x44, 0x55, 0x66, 0x77}},
                       "4b7425dc6f444444c4",
                       "S3Ql3G9ERETE"},
        // K = 0, the bytes straight: FB EF BF gives "+++/", FB FF FB "+//7", BF EF FF "v+//".
        IdentifierCase{"PlusAndSlash",
                       {0x00BFEFFB, 0x1234, 0xFFFB, {0x00, 0x00, 0x00, 0x00, 0xFF, 0xEF, 0xBF, 0xFB}},
                       "fbefbffbfffbbfefff",
                       "+++/+//7v+//"},
        IdentifierCase{"PlusAndSlashAfterXor",
                       {0x3E3E3E3E, 0x0000, 0x3F3F, {0x00, 0x00, 0x00, 0x00, 0xF8, 0xFC, 0xFE, 0xFF}},
                       "3e3e3e3f3ffffefcf8",
                       "Pj4+Pz///vz4"},
        // All ones: every field XOR K = FFFFFFFF gives zero.
        IdentifierCase{"AllOnes",
                       {0xFFFFFFFF, 0xFFFF, 0xFFFF, {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}},
                       "000000000000000000",
                       "AAAAAAAAAAAA"},
        // data2 and the top byte of data1 never enter the identifier.
        IdentifierCase{"Data2AndTopByteIgnored",
                       {0xAB000000, 0xFFFF, 0x0000, {}},
                       "000000000000000000",
                       "AAAAAAAAAAAA"}),
    [](const testing::TestParamInfo<IdentifierCase>& info) { return std::string(info.param.name); });

struct FallbackCase {
    const char* name;
    std::array<uint32_t, 4>
        randoms;  // in the order they are drawn: high, low of the first; high, low of the second
    platform::Guid guid;
    const char* identifier;
};

class FallbackTest : public testing::TestWithParam<FallbackCase> {};

TEST_P(FallbackTest, FailedGuidCreationGivesNullAndTheRandomVersion4Guid) {
    const FallbackCase& row = GetParam();
    std::deque<uint32_t> randoms(row.randoms.begin(), row.randoms.end());
    IdentifierSources failing;
    failing.createGuid = [] { return std::optional<platform::Guid>(); };
    failing.random32 = [&] {
        uint32_t next = randoms.front();
        randoms.pop_front();
        return std::optional<uint32_t>(next);
    };
    const uint64_t first = uint64_t{row.randoms[0]} << 32 | row.randoms[1];
    const uint64_t second = uint64_t{row.randoms[2]} << 32 | row.randoms[3];
    EXPECT_EQ(platform::GuidToString(FallbackGuid(first, second)), platform::GuidToString(row.guid));
    EXPECT_EQ(MakeInstallIdentifier(failing), row.identifier);
    EXPECT_TRUE(randoms.empty()) << "two 64-bit numbers, 32 bits per draw";
}

INSTANTIATE_TEST_SUITE_P(
    Rows, FallbackTest,
    testing::Values(
        // data3 = CDEF low 12 bits + 4000 = 4DEF; FEDCBA98 with top bits 10 = BEDCBA98.
        FallbackCase{"Mixed",
                     {0x01234567, 0x89ABCDEF, 0xFEDCBA98, 0x76543210},
                     {0x01234567, 0x89AB, 0x4DEF, {0xBE, 0xDC, 0xBA, 0x98, 0x76, 0x54, 0x32, 0x10}},
                     "null////d/eIiIjI"},
        FallbackCase{"AllOnes",
                     {0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF},
                     {0xFFFFFFFF, 0xFFFF, 0x4FFF, {0xBF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}},
                     "nullAAAAALAAAABA"},
        FallbackCase{"AllZeros",
                     {0, 0, 0, 0},
                     {0x00000000, 0x0000, 0x4000, {0x80, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00}},
                     "nullAAAAAEAAAACA"}),
    [](const testing::TestParamInfo<FallbackCase>& info) { return std::string(info.param.name); });

TEST(MakeInstallIdentifierTest, RealSourcesGiveTwelveBase64Characters) {
    const std::string identifier = MakeInstallIdentifier();
    ASSERT_EQ(identifier.size(), 12u);
    EXPECT_EQ(
        identifier.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/"),
        std::string::npos);
    EXPECT_NE(MakeInstallIdentifier(), identifier);
}

}  // namespace
