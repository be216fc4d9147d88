/*
 * Tests the tables that map each setting's enum to its words and stored ini numbers, and
 * ConfigSnapshot, which reads the settings at one moment. ExpectStoredNumbers walks an enum's
 * table against the expected rows: it checks the order, the round trip from word to choice to
 * number and back, and a non-empty display name. The snapshot tests write raw configure.ini
 * contents at the store's path for a fresh account, then require the snapshot to agree with the
 * single-key reads.
 */
#include "settings/SettingChoices.h"

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "settings/ConfigKeys.h"
#include "settings/ConfigSnapshot.h"
#include "settings/ConfigStore.h"
#include "support/TempDir.h"

namespace {

// The number configure.ini holds for every word: files written by earlier versions must keep loading.
struct StoredName {
    std::string word;
    // The integer configure.ini holds for this word.
    int stored;
};

template <class E>
void ExpectStoredNumbers(const std::vector<StoredName>& expected) {
    const auto names = NamesOf<E>();
    // Asserted, not expected, so that the loop cannot index past the end of names.
    ASSERT_EQ(names.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE(expected[i].word);
        EXPECT_EQ(names[i].word, expected[i].word) << "the table keeps the options' order";
        const auto byWord = ChoiceFromWord<E>(expected[i].word);
        // Stops the row before byWord is dereferenced when the word is unknown.
        ASSERT_TRUE(byWord);
        EXPECT_EQ(IniValueOf(*byWord), expected[i].stored);
        // Reading the number back must give the same choice the word gave.
        EXPECT_EQ(ChoiceFromIni<E>(expected[i].stored), byWord);
        EXPECT_STRNE(NameOf(*byWord).text, "");
    }
}

TEST(SettingChoicesTest, EveryWordKeepsItsStoredNumber) {
    ExpectStoredNumbers<CompressLevel>({{"general", 0}, {"deep", 1}, {"limit", 2}});
    ExpectStoredNumbers<VideoContainer>({{"mp4", 0}, {"flv", 1}, {"mov", 2}, {"mkv", 3}});
    ExpectStoredNumbers<ImageFormat>({{"original", 0}, {"jpg", 1}, {"webp", 2}, {"avif", 3}});
    ExpectStoredNumbers<VideoCodec>({{"h264", 0}, {"h265", 1}, {"av1", 2}});
    ExpectStoredNumbers<VideoSpeed>({{"fastest", 0}, {"balanced", 1}, {"smallest", 2}});
}

TEST(SettingChoicesTest, UnknownWordsAndNumbersNameNoChoice) {
    EXPECT_FALSE(ChoiceFromWord<VideoContainer>("MP4")) << "words are matched exactly";
    EXPECT_FALSE(ChoiceFromWord<CompressLevel>(""));
    EXPECT_FALSE(ChoiceFromWord<CompressLevel>("general "));
    // CompressLevel's numbers run from 0 to 2, so 3 is out of range.
    EXPECT_FALSE(ChoiceFromIni<CompressLevel>(3));
    EXPECT_FALSE(ChoiceFromIni<VideoContainer>(-1));
    // 1 << 32 would become 0 if cut to 32 bits, and 0 is a valid image format, so the number must
    // be range-checked before any narrowing.
    EXPECT_FALSE(ChoiceFromIni<ImageFormat>(int64_t{1} << 32)) << "no wrap-around to 0";
    // The word list joins the words with commas and puts "or" before the last one.
    EXPECT_EQ(WordList<CompressLevel>(), "general, deep or limit");
    EXPECT_EQ(WordList<ImageFormat>(), "original, jpg, webp or avif");
}

// What one job reads from a configure.ini as it may lie on disk.
struct SnapshotRow {
    const char* name;
    const char* file;  // nullptr: no file
    CompressLevel level;
    VideoContainer container;
    ImageFormat imageFormat;
};

TEST(ConfigSnapshotTest, ReadsEveryKeyAsTheSingleKeyReadsDo) {
    // The hand-edited row shows that the reads accept CRLF endings, spaces inside the brackets and
    // around the key and value, quotes, and leading digits ("2mov" is 2, Mov). Numbers no choice
    // has and empty values fall back to the first choice, and a key in another section is ignored.
    const std::vector<SnapshotRow> rows = {
        {"no file", nullptr, CompressLevel::General, VideoContainer::Mp4, ImageFormat::Original},
        {"written by the program", "[global]\ncompress-type=2\nvideo-type=3\nimage-type=1\n",
         CompressLevel::Limit, VideoContainer::Mkv, ImageFormat::Jpg},
        {"edited by hand", "; note\r\n[ GLOBAL ]\r\n Compress-Type = \"1\" \r\nVIDEO-TYPE=2mov\r\n",
         CompressLevel::Deep, VideoContainer::Mov, ImageFormat::Original},
        {"numbers no choice has", "[global]\ncompress-type=7\nvideo-type=-1\nimage-type=4\n",
         CompressLevel::General, VideoContainer::Mp4, ImageFormat::Original},
        {"empty values and another section", "[global]\ncompress-type=\n[other]\nvideo-type=1\n",
         CompressLevel::General, VideoContainer::Mp4, ImageFormat::Original},
    };
    const std::vector<IntKey> intKeys = {kCompressType,    kVideoType,   kImageType,      kAudioBitrate,
                                         kAudioSampleRate, kKeepSmaller, kVideoRatioWidth};
    for (const SnapshotRow& row : rows) {
        SCOPED_TRACE(row.name);
        // Made inside the loop so that each row starts with no file, and the path is taken from
        // the store afterwards so that it points into this account.
        TempAccount account;
        const std::string path = ConfigStore::Instance().Path();
        if (row.file) {
            // Binary, so the CRLF row reaches the disk unchanged; every file gets a 300-character
            // output-dir line appended.
            std::ofstream(path, std::ios::binary)
                << row.file << "output-dir=" << std::string(300, 'd') << "\n";
        }
        const ConfigSnapshot snapshot = ConfigSnapshot::Read();
        EXPECT_EQ(snapshot.Choice(kCompressType), row.level);
        EXPECT_EQ(snapshot.Choice(kVideoType), row.container);
        EXPECT_EQ(snapshot.Choice(kImageType), row.imageFormat);
        EXPECT_EQ(ReadChoice(kCompressType), row.level);
        // kKeepSmaller never appears in any file, so this also compares the defaults.
        for (const IntKey& key : intKeys) {
            EXPECT_EQ(snapshot.Int(key), ReadInt(key)) << key.name;
        }
        // The snapshot must cut the long output-dir just as ReadString does.
        EXPECT_EQ(snapshot.Text(kOutputDir), ReadString(kOutputDir));
        EXPECT_EQ(snapshot.Text(kVersion), ReadString(kVersion));
    }
}

// A snapshot must not see writes made after it was taken.
TEST(ConfigSnapshotTest, KeepsTheMomentItWasTaken) {
    TempAccount account;
    ASSERT_TRUE(WriteChoice(kVideoType, VideoContainer::Flv));
    const ConfigSnapshot before = ConfigSnapshot::Read();
    ASSERT_TRUE(WriteChoice(kVideoType, VideoContainer::Mkv));
    ASSERT_TRUE(WriteInt(kKeepDates, 1));
    EXPECT_EQ(before.Choice(kVideoType), VideoContainer::Flv);
    EXPECT_FALSE(before.Flag(kKeepDates));
    EXPECT_EQ(ConfigSnapshot::Read().Choice(kVideoType), VideoContainer::Mkv);
    // Mkv is stored as 3, matching the VideoContainer table above.
    EXPECT_EQ(ReadInt(kVideoType), 3) << "a choice is written as its number";
}

}  // namespace
