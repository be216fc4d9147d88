/*
 * Tests the configure.ini store through the free ReadInt/WriteInt/ReadString/WriteString helpers
 * and the ConfigStore singleton. Each test gets a fresh fixture whose TempAccount supplies the
 * config home, and the expected file path is built here independently of the store. Results are
 * checked both through reads and by comparing the file's exact bytes. The tests cover defaults,
 * writes that keep other lines, integer parsing, re-creating deleted folders, cutting long values,
 * threads racing on first use, and following XDG_CONFIG_HOME.
 */
#include "settings/ConfigStore.h"

#include <filesystem>
#include <fstream>
#include <latch>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "settings/ConfigKeys.h"
#include "support/TempDir.h"

namespace {

// Reads in binary so line endings and multi-byte characters come back byte for byte; a file that
// cannot be opened gives an empty string.
std::string ReadText(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

class ConfigStoreTest : public testing::Test {
  protected:
    // Spelled out here rather than asked of the store, so a change in the folder names makes the
    // tests fail.
    std::filesystem::path ConfigFolder() const {
        return account_.configHome() / "Tarvo Software" / "Tarvoclipsqueeze" / "Config";
    }
    std::filesystem::path ConfigFile() const { return ConfigFolder() / "configure.ini"; }

    TempAccount account_;
};

// The defaults a fresh account must read, as the key table gives them.
TEST_F(ConfigStoreTest, FreshAccountReadsEveryDefault) {
    // Sample rate and bitrate each come as an index plus a value, for example index 4 with 44100.
    const std::vector<std::pair<IntKey, int>> ints = {
        {kOutputDirType, 0},
        {kWindowClose, 0},
        {kAudioChannelIndex, 0},
        {kAudioChannel, 2},
        {kAudioSampleRateIndex, 4},
        {kAudioSampleRate, 44100},
        {kAudioBitrateIndex, 1},
        {kAudioBitrate, 128000},
        {kCompressType, 0},
        {kVideoType, 0},
        {kVideoRatioIndex, 0},
        {kVideoRatioWidth, 0},
        {kVideoRatioHeight, 0},
        {kImageCompressType, 0},
        {kImageType, 0},
        {kImageRatioIndex, 0},
        {kImageDefineParam, 0},
        {kGifDefineParam, 0},
        {kGifDropFrameIndex, 0},
        {kRemind, 0},
    };
    for (const auto& [key, expected] : ints) {
        // The key's ini name labels a failing row.
        EXPECT_EQ(ReadInt(key), expected) << key.name;
    }
    for (TextKey key : {kOutputDir, kVersion, kUpdateServer, kFeedbackServer, kHomePageServer}) {
        EXPECT_EQ(ReadString(key), "") << key.name;
    }
    // A read alone must make the folder, but the file must not appear until something is written.
    EXPECT_TRUE(std::filesystem::is_directory(ConfigFolder())) << "every access makes the Config folder";
    EXPECT_FALSE(std::filesystem::exists(ConfigFile())) << "only a write creates configure.ini";
    EXPECT_EQ(ConfigStore::Instance().Path(), ConfigFile().string());
}

TEST_F(ConfigStoreTest, WriteCreatesTheFileAndKeepsEveryOtherLine) {
    // Writing to a missing file produces just a [global] header and the one key line, ending in a
    // newline.
    ASSERT_TRUE(WriteInt(kAudioSampleRate, 48000));
    EXPECT_EQ(ReadText(ConfigFile()), "[global]\naudio-sample-rate=48000\n");

    // Replaces the file with a hand-written one that has a comment, an upper-case section, a
    // mixed-case key, an unknown key, and a second section that also holds remind.
    std::ofstream(ConfigFile())
        << "; written by hand\n[GLOBAL]\nCompress-Type=2\nunknown-key=x\n[other]\nremind=1\n";
    EXPECT_EQ(ReadInt(kCompressType), 2) << "section and key names match regardless of case";
    EXPECT_EQ(ReadInt(kRemind), 0) << "a key of another section does not count";
    ASSERT_TRUE(WriteInt(kRemind, 1));
    ASSERT_TRUE(WriteString(kVersion, "1.0.1721.0"));
    // New keys are appended at the end of the matching section, before [other], in the order they
    // were written; the original spellings, the comment and the unknown line stay as they were.
    EXPECT_EQ(ReadText(ConfigFile()),
              "; written by hand\n[GLOBAL]\nCompress-Type=2\nunknown-key=x\nremind=1\nversion=1.0.1721.0\n"
              "[other]\nremind=1\n");
    EXPECT_EQ(ReadInt(kRemind), 1);
    EXPECT_EQ(ReadString(kVersion), "1.0.1721.0");
}

TEST_F(ConfigStoreTest, NegativeAndMalformedIntegersReadAsTheProfileFunctionsDo) {
    ConfigStore& store = ConfigStore::Instance();
    ASSERT_TRUE(WriteInt(kVideoRatioWidth, -1));
    EXPECT_EQ(ReadInt(kVideoRatioWidth), -1);
    // "96000bps" reads as its leading digits, and "fast" reads as 0, not as the default.
    store.SetString(kGlobalSection, kAudioBitrate.name, "96000bps");
    EXPECT_EQ(ReadInt(kAudioBitrate), 96000);
    store.SetString(kGlobalSection, kAudioBitrate.name, "fast");
    EXPECT_EQ(ReadInt(kAudioBitrate), 0);
    store.SetString(kGlobalSection, kAudioBitrate.name, "");
    EXPECT_EQ(ReadInt(kAudioBitrate), 128000) << "an empty value counts as missing";
}

TEST_F(ConfigStoreTest, DeletedConfigFolderIsMadeAgainBeforeTheNextWrite) {
    ASSERT_TRUE(WriteInt(kCompressType, 1));
    // With the file gone, the read gives the default again and makes the folder anew.
    std::filesystem::remove_all(account_.configHome() / "Tarvo Software");
    EXPECT_EQ(ReadInt(kCompressType), 0);
    EXPECT_TRUE(std::filesystem::is_directory(ConfigFolder()));

    // This removes even the config home itself, so the write must create every level before it
    // succeeds.
    std::filesystem::remove_all(account_.configHome());
    ASSERT_TRUE(WriteInt(kCompressType, 2));
    EXPECT_EQ(ReadInt(kCompressType), 2);
}

TEST_F(ConfigStoreTest, LongValuesAreCutTo259CharactersWithoutSplittingOne) {
    std::string ascii(300, 'a');
    ASSERT_TRUE(WriteString(kOutputDir, ascii));
    // 300 characters read back as 259.
    EXPECT_EQ(ReadString(kOutputDir), std::string(259, 'a'));

    std::string chinese;
    for (int i = 0; i < 300; ++i) {
        chinese += "视";
    }
    ASSERT_TRUE(WriteString(kOutputDir, chinese));
    // Each "视" is 3 UTF-8 bytes, so 259 characters are 777 bytes and the cut falls between
    // characters; the file still holds all 900 bytes.
    EXPECT_EQ(ReadString(kOutputDir), chinese.substr(0, 259 * 3));
    EXPECT_EQ(ReadText(ConfigFile()), "[global]\noutput-dir=" + chinese + "\n") << "the file keeps it whole";
}

// Six threads meet first use of Instance() at once and each writes 20 keys of its own; afterwards
// every thread must have seen one object and all 120 keys must read back.
TEST_F(ConfigStoreTest, ThreadsMeetingAtFirstUseGetOneStoreAndLoseNoKey) {
    constexpr int kThreads = 6;
    constexpr int kKeysPerThread = 20;
    std::latch start(kThreads);
    std::vector<ConfigStore*> seen(kThreads);
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([&, t] {
            // Holds each thread until all six arrive, so their first calls to Instance() overlap.
            start.arrive_and_wait();
            seen[t] = &ConfigStore::Instance();
            for (int k = 0; k < kKeysPerThread; ++k) {
                std::string key = "thread-" + std::to_string(t) + "-key-" + std::to_string(k);
                ConfigStore::Instance().SetString(kGlobalSection, key, std::to_string(k));
            }
        });
    }
    for (std::thread& thread : threads) {
        thread.join();
    }
    for (int t = 0; t < kThreads; ++t) {
        EXPECT_EQ(seen[t], seen[0]);
        for (int k = 0; k < kKeysPerThread; ++k) {
            std::string key = "thread-" + std::to_string(t) + "-key-" + std::to_string(k);
            // The default of -1 marks a lost key, since every stored value is from 0 to 19.
            EXPECT_EQ(ConfigStore::Instance().GetInt(kGlobalSection, key, -1), k) << key;
        }
    }
}

TEST_F(ConfigStoreTest, StoreFollowsTheApplicationDataFolder) {
    ASSERT_TRUE(WriteInt(kImageType, 1));
    TempDir other;
    ScopedEnv config("XDG_CONFIG_HOME", other.path().string());
    // Once XDG_CONFIG_HOME points elsewhere, the value written earlier is no longer seen.
    EXPECT_EQ(ReadInt(kImageType), 0);
    EXPECT_EQ(ConfigStore::Instance().Path(),
              (other.path() / "Tarvo Software/Tarvoclipsqueeze/Config/configure.ini").string());
}

}  // namespace
