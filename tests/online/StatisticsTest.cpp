/*
 * Covers the parts of the startup report. It checks how the install identifier is cleaned and how
 * a wired Ethernet address is picked. It checks how the identifier is settled from registry
 * values, with the adapter address as fallback. It also checks the pipe-separated statistics
 * argument, the launch of the agent, file digests and the timestamp query. SettleInstallUuid takes
 * a value reader and an address source, so a test can replace either one. The registry tests write
 * the values the reader finds through platform::RegistryKey.
 */
#include <net/if_arp.h>

#include <cctype>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

#include <gtest/gtest.h>

#include "OnlineTestSupport.h"
#include "online/FileMd5.h"
#include "online/InstallUuid.h"
#include "online/MacAddress.h"
#include "online/StartupReport.h"
#include "online/Timestamp.h"
#include "platform/Registry.h"
#include "support/TempDir.h"

namespace {

using namespace std::chrono_literals;

TEST(CleanInstallUuid, RewritesWhatWouldBreakAReport) {
    // Each '+' becomes pl_, each '/' becomes vi_ and each backslash is doubled, while spaces and
    // '$' are dropped. Every other character, tabs included, is kept. For example, "a+b/c= d\e$"
    // gives "apl_bvi_c=d\\e", and "  $$  " gives an empty string.
    const std::pair<const char*, const char*> cases[] = {
        {"a+b/c= d\\e$", "apl_bvi_c=d\\\\e"},
        {"Zm9vYmFyYmF6", "Zm9vYmFyYmF6"},
        {"nullAB+/CD+/EF12", "nullABpl_vi_CDpl_vi_EF12"},
        {"  $$  ", ""},
        {"\\\\", "\\\\\\\\"},
        {"++", "pl_pl_"},
        {"//", "vi_vi_"},
        {"pl_", "pl_"},
        {"a\tb", "a\tb"},  // only the blank itself is removed
        {"", ""},
    };
    for (const auto& [raw, cleaned] : cases) {
        EXPECT_EQ(CleanInstallUuid(raw), cleaned) << raw;
    }
}

struct AdapterCase {
    const char* name;
    std::vector<AdapterInfo> adapters;
    std::optional<std::string> expected;
};

// Builds an adapter record; wireless and loopback default to false.
AdapterInfo Adapter(const char* name, unsigned type, std::vector<uint8_t> address, bool wireless = false,
                    bool loopback = false) {
    return AdapterInfo{name, type, std::move(address), wireless, loopback};
}

TEST(SelectEthernetAddress, TakesTheFirstWiredEthernetAdapter) {
    const std::vector<uint8_t> wifi = {0x00, 0x1a, 0x2b, 0x3c, 0x4d, 0x5e};
    const std::vector<uint8_t> wired = {0xa0, 0xb1, 0xc2, 0xd3, 0xe4, 0xf5};
    const std::vector<uint8_t> zero = {0, 0, 0, 0, 0, 0};
    // The pick is the first adapter that is of Ethernet type, not wireless, not loopback and has a
    // six-byte address. Its address is written as uppercase hex pairs joined by hyphens. When no
    // adapter qualifies, the result is nullopt. A loopback adapter is skipped by its flag even
    // when it is reported as Ethernet.
    const AdapterCase cases[] = {
        {"no adapters", {}, std::nullopt},
        {"loopback only", {Adapter("lo", ARPHRD_LOOPBACK, zero, false, true)}, std::nullopt},
        {"wireless first",
         {Adapter("wlan0", ARPHRD_ETHER, wifi, true), Adapter("eth0", ARPHRD_ETHER, wired)},
         "A0-B1-C2-D3-E4-F5"},
        {"wireless only", {Adapter("wlan0", ARPHRD_ETHER, wifi, true)}, std::nullopt},
        {"loopback reported as Ethernet",
         {Adapter("lo", ARPHRD_ETHER, zero, false, true), Adapter("eth1", ARPHRD_ETHER, wired)},
         "A0-B1-C2-D3-E4-F5"},
        {"other link types first",
         {Adapter("ib0", ARPHRD_INFINIBAND, std::vector<uint8_t>(20, 1)), Adapter("ppp0", ARPHRD_PPP, {}),
          Adapter("eth0", ARPHRD_ETHER, wired)},
         "A0-B1-C2-D3-E4-F5"},
        {"short address",
         {Adapter("odd0", ARPHRD_ETHER, {1, 2, 3, 4}), Adapter("eth0", ARPHRD_ETHER, wired)},
         "A0-B1-C2-D3-E4-F5"},
        {"two wired",
         {Adapter("eth0", ARPHRD_ETHER, wired), Adapter("eth1", ARPHRD_ETHER, wifi)},
         "A0-B1-C2-D3-E4-F5"},
    };
    for (const AdapterCase& row : cases) {
        EXPECT_EQ(SelectEthernetAddress(row.adapters), row.expected) << row.name;
    }
}

TEST(GetMacAddress, ReportsAnAddressOfThisMachineInItsFormat) {
    const auto address = GetMacAddress();
    // A machine may have no wired adapter, so the format is checked only when an address is found:
    // 17 characters, with a hyphen at every third position and uppercase hex digits elsewhere.
    if (address) {
        ASSERT_EQ(address->size(), 17u);
        for (size_t i = 0; i < address->size(); ++i) {
            const char c = (*address)[i];
            EXPECT_TRUE(i % 3 == 2 ? c == '-' : std::isxdigit(c) && !std::islower(c)) << *address;
        }
    }
    for (const AdapterInfo& adapter : ListAdapters()) {
        // The adapter named lo must carry the loopback flag, which the selection depends on.
        if (adapter.name == "lo") {
            EXPECT_TRUE(adapter.loopback);
        }
    }
}

class InstallUuidTest : public ::testing::Test {
  protected:
    void WriteUuid(const char* key, const std::string& value) {
        // Writes the UUID value under the given key in the local-machine hive.
        auto created = platform::RegistryKey::Create(platform::RegistryHive::LocalMachine, key);
        ASSERT_TRUE(created);
        ASSERT_TRUE(created->WriteValue("UUID", value));
    }

    TempAccount account_;
};

TEST_F(InstallUuidTest, MakerValueComesFirst) {
    // The maker value is used when present, cleaned the same way CleanInstallUuid does.
    WriteUuid(kMakerUuidKey, "Maker+Value/");
    WriteUuid(kProductUuidKey, "ProductValue");
    EXPECT_EQ(SettleInstallUuid(), "Makerpl_Valuevi_");
}

TEST_F(InstallUuidTest, ProductValueWhenTheMakerHasNone) {
    // Surrounding spaces and line endings are trimmed before the value is used.
    WriteUuid(kProductUuidKey, "  ProductValue\r\n");
    EXPECT_EQ(SettleInstallUuid(), "ProductValue");
}

TEST_F(InstallUuidTest, BlankMakerValueFallsThrough) {
    // A value of only whitespace counts as absent, so the product value is used.
    WriteUuid(kMakerUuidKey, std::string(" \t\n", 3));
    WriteUuid(kProductUuidKey, "ProductValue");
    EXPECT_EQ(SettleInstallUuid(), "ProductValue");
}

TEST_F(InstallUuidTest, ValueEndsAtItsFirstZeroByteAndAt256Bytes) {
    // The value is cut at its first zero byte, and a longer value is cut to 256 bytes.
    WriteUuid(kMakerUuidKey, std::string("abc\0def", 7));
    EXPECT_EQ(SettleInstallUuid(), "abc");
    WriteUuid(kMakerUuidKey, std::string(300, 'x'));
    EXPECT_EQ(SettleInstallUuid(), std::string(256, 'x'));
}

TEST_F(InstallUuidTest, AdapterAddressWhenTheRegistryHasNothing) {
    // With the reader finding nothing, the address source decides; an empty source gives an empty
    // identifier.
    const UuidValueReader nothing = [](const std::string&) { return std::nullopt; };
    EXPECT_EQ(SettleInstallUuid(nothing, [] { return std::optional<std::string>("A0-B1-C2-D3-E4-F5"); }),
              "A0-B1-C2-D3-E4-F5");
    EXPECT_EQ(SettleInstallUuid(nothing, [] { return std::optional<std::string>(); }), "");
}

TEST_F(InstallUuidTest, NoRegistryAndNoEthernetGiveAnEmptyFifthField) {
    const std::vector<AdapterInfo> wirelessOnly = {
        AdapterInfo{"lo", ARPHRD_LOOPBACK, {0, 0, 0, 0, 0, 0}, false, true},
        AdapterInfo{"wlan0", ARPHRD_ETHER, {1, 2, 3, 4, 5, 6}, true, false}};
    // Here the real registry reader finds no value, and the adapter list has only loopback and
    // wireless entries. The identifier is therefore empty, and the fifth field of the argument
    // stays blank between its pipes.
    const std::string uuid =
        SettleInstallUuid(ReadRegistryUuid, [&] { return SelectEthernetAddress(wirelessOnly); });
    EXPECT_EQ(uuid, "");
    EXPECT_EQ(StatisticsArgument(uuid), "101|100001|XaDk||1.0.1720.0|Tarvoclipsqueeze||1.0.1720.0");
}

TEST(StatisticsArgument, CarriesTheIdentifierInTheFifthField) {
    // The identifier is placed in the fifth field as given, with no further escaping.
    EXPECT_EQ(StatisticsArgument("apl_bvi_c=d\\\\e"),
              "101|100001|XaDk|apl_bvi_c=d\\\\e|1.0.1720.0|Tarvoclipsqueeze||1.0.1720.0");
}

TEST(ReportStartup, StartsTheAgentWithOneArgumentAndDoesNotWait) {
    TempDir dir;
    const auto agent = dir / kStatisticsAgentName;
    // The script writes its argument count and first argument to a temporary file and then renames
    // it, so the test never reads a half-written file.
    std::ofstream(agent)
        << "#!/bin/sh\nprintf '%s\\n' \"$#\" \"$1\" > \"$0.args.tmp\"\nmv \"$0.args.tmp\" \"$0.args\"\n";
    std::filesystem::permissions(agent, std::filesystem::perms::owner_all);
    // Spaces, quotes, '$' and ';' show that the whole argument reaches the agent as one argument,
    // with no shell interpretation.
    const std::string uuid = "id with $HOME \"quotes\" and;semicolon";
    platform::ChildReaper reaper;
    ASSERT_TRUE(ReportStartup(dir.path(), uuid, reaper));
    const auto args = dir / (std::string(kStatisticsAgentName) + ".args");
    // ReportStartup returns without waiting for the agent, so the test polls for the file.
    ASSERT_TRUE(AppearsWithin(args, 10s));
    EXPECT_EQ(ReadFile(args), "1\n" + StatisticsArgument(uuid) + "\n");
}

TEST(ReportStartup, MissingAgentIsIgnored) {
    TempDir dir;
    platform::ChildReaper reaper;
    EXPECT_FALSE(ReportStartup(dir.path(), "id", reaper));
    // A folder without the agent fails, and so does an empty path.
    EXPECT_FALSE(ReportStartup(std::filesystem::path(), "id", reaper));
}

TEST(GetFileMd5, DigestsWholeFilesInLowerCase) {
    TempDir dir;
    const std::pair<std::string, const char*> cases[] = {
        {"", "d41d8cd98f00b204e9800998ecf8427e"},
        {"abc", "900150983cd24fb0d6963f7d28e17f72"},
        {std::string(1000000, 'a'), "7707d6ae4e027c70eea2a935c2296f21"},  // many pieces
    };
    for (const auto& [content, digest] : cases) {
        const auto path = dir / "file";
        std::ofstream(path, std::ios::binary) << content;
        EXPECT_EQ(GetFileMd5(path), digest) << content.size();
    }
    // A missing file and a directory both give an empty string.
    EXPECT_EQ(GetFileMd5(dir / "missing"), "");
    EXPECT_EQ(GetFileMd5(dir.path()), "");
}

TEST(MakeTimestampQuery, IsTheCurrentTimeInMilliseconds) {
    const auto before = std::chrono::duration_cast<std::chrono::milliseconds>(
                            std::chrono::system_clock::now().time_since_epoch())
                            .count();
    const std::string query = MakeTimestampQuery();
    const auto after = std::chrono::duration_cast<std::chrono::milliseconds>(
                           std::chrono::system_clock::now().time_since_epoch())
                           .count();
    ASSERT_TRUE(IsPrefixAndDigits(query, "?timestamp=")) << query;
    // 11 is the length of "?timestamp=", so the rest is the millisecond count.
    const long long stamp = std::stoll(query.substr(11));
    // The stamp must lie between the clock readings taken before and after the call.
    EXPECT_GE(stamp, before);
    EXPECT_LE(stamp, after);
}

}  // namespace
