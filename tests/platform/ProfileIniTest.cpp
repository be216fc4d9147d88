/*
 * Tests the profile functions that read and write one INI value in a file on disk. Reads give the
 * default and do not create the file; writes keep every other line and the file's permission bits;
 * a failed or refused write leaves the old file whole and no temporary file behind. The last two
 * tests check that concurrent writers in one process lose no key and that a reader opening the
 * file on its own only ever sees a complete version.
 */
#include "platform/ProfileIni.h"

#include <sys/resource.h>
#include <sys/stat.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <latch>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "platform/AtomicFile.h"
#include "support/TempDir.h"

namespace {

std::string ReadText(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

void WriteText(const std::filesystem::path& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}

// Names of everything in the folder, to find left-over temporary files.
std::set<std::string> FolderEntries(const std::filesystem::path& folder) {
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        names.insert(entry.path().filename().string());
    }
    return names;
}

class ProfileIniTest : public testing::Test {
  protected:
    TempDir dir_;
    // path_ is built from dir_, which is declared first and so is initialised first; the file
    // starts out absent.
    std::string path_ = (dir_ / "configure.ini").string();
};

TEST_F(ProfileIniTest, MissingFileOrKeyGivesTheDefault) {
    EXPECT_EQ(platform::ReadProfileString("global", "version", "dflt", path_), "dflt");
    EXPECT_EQ(platform::ReadProfileInt("global", "audio-channel", 2, path_), 2);
    EXPECT_FALSE(std::filesystem::exists(path_)) << "reading must not create the file";

    // A present but empty value counts as missing for ReadProfileInt, which gives the default 7,
    // while ReadProfileString returns the empty text.
    WriteText(path_, "[global]\nempty=\nother=5\n");
    EXPECT_EQ(platform::ReadProfileInt("global", "audio-channel", 2, path_), 2);
    EXPECT_EQ(platform::ReadProfileInt("global", "empty", 7, path_), 7);
    EXPECT_EQ(platform::ReadProfileString("global", "empty", "dflt", path_), "");
}

TEST_F(ProfileIniTest, WriteCreatesTheFileAndKeepsEveryOtherLine) {
    ASSERT_TRUE(platform::WriteProfileString("global", "remind", "1", path_));
    EXPECT_EQ(ReadText(path_), "[global]\nremind=1\n");

    // Section and key match regardless of case and the stored spelling is kept; the new version
    // entry goes after the stray line, the last non-blank line of the section, and the same key in
    // [other] is untouched.
    const std::string before = "; kept comment\n[GLOBAL]\nRemind=1\nstray line\n\n[other]\nremind=9\n";
    WriteText(path_, before);
    ASSERT_TRUE(platform::WriteProfileString("Global", "REMIND", "0", path_));
    ASSERT_TRUE(platform::WriteProfileString("global", "version", "1.0.1720.0", path_));
    EXPECT_EQ(ReadText(path_),
              "; kept comment\n[GLOBAL]\nRemind=0\nstray line\nversion=1.0.1720.0\n\n[other]\nremind=9\n");
    EXPECT_EQ(platform::ReadProfileInt("other", "remind", 0, path_), 9);
    EXPECT_EQ(FolderEntries(dir_.path()), std::set<std::string>{"configure.ini"});
}

TEST_F(ProfileIniTest, WriteKeepsThePermissionBitsOfTheFile) {
    WriteText(path_, "[global]\n");
    std::filesystem::permissions(path_, std::filesystem::perms(0640));
    ASSERT_TRUE(platform::WriteProfileString("global", "remind", "1", path_));
    EXPECT_EQ(std::filesystem::status(path_).permissions(), std::filesystem::perms(0640));
}

TEST_F(ProfileIniTest, WriteFailsWithoutHarmWhenThePathIsNoFile) {
    // A folder at the path, like a missing parent folder below, makes the write fail; the folder
    // stays and reads still give the default.
    std::filesystem::create_directory(path_);
    EXPECT_FALSE(platform::WriteProfileString("global", "remind", "1", path_));
    EXPECT_TRUE(std::filesystem::is_directory(path_));
    EXPECT_EQ(platform::ReadProfileInt("global", "remind", 4, path_), 4);

    std::string inMissingFolder = (dir_ / "missing" / "configure.ini").string();
    EXPECT_FALSE(platform::WriteProfileString("global", "remind", "1", inMissingFolder));
}

TEST_F(ProfileIniTest, ValueWithLineBreakIsRefusedAndTheFileKept) {
    WriteText(path_, "[global]\noutput-dir=/old\n");
    EXPECT_FALSE(platform::WriteProfileString("global", "output-dir", "/new\nremind=1", path_));
    EXPECT_EQ(ReadText(path_), "[global]\noutput-dir=/old\n");
}

// The write fails half-way (the file size limit stops the temporary file); the old file must stay whole.
TEST_F(ProfileIniTest, FailedWriteLeavesTheOldFileWhole) {
    const std::string before = "[global]\nremind=1\nversion=1.0\n";
    WriteText(path_, before);

    // The soft limit of 4096 bytes stops the 20000-byte entry, and SIGXFSZ is ignored so the
    // oversized write fails with an error instead of ending the process. Limit and handler are put
    // back before any assertion runs.
    rlimit old{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &old), 0);
    auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = old;
    small.rlim_cur = 4096;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    bool written = platform::WriteProfileString("global", "output-dir", std::string(20000, 'x'), path_);
    setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, oldHandler);

    EXPECT_FALSE(written);
    EXPECT_EQ(ReadText(path_), before);
    EXPECT_EQ(FolderEntries(dir_.path()), std::set<std::string>{"configure.ini"}) << "temporary file left";
}

// Eight threads each write 25 distinct keys, 200 in all, with value t * 1000 + k, so thread 3's
// key 7 must read back 3007; a lost key shows that two read-modify-write cycles overlapped.
TEST_F(ProfileIniTest, ConcurrentWritesFromSeveralThreadsLoseNoKey) {
    constexpr int kThreads = 8;
    constexpr int kKeysPerThread = 25;
    std::latch start(kThreads);
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([&, t] {
            start.arrive_and_wait();
            for (int k = 0; k < kKeysPerThread; ++k) {
                std::string key = "key-" + std::to_string(t) + "-" + std::to_string(k);
                platform::WriteProfileString("global", key, std::to_string(t * 1000 + k), path_);
            }
        });
    }
    for (std::thread& thread : threads) {
        thread.join();
    }
    for (int t = 0; t < kThreads; ++t) {
        for (int k = 0; k < kKeysPerThread; ++k) {
            std::string key = "key-" + std::to_string(t) + "-" + std::to_string(k);
            EXPECT_EQ(platform::ReadProfileInt("global", key, -1, path_), t * 1000 + k) << key;
        }
    }
}

// A reader that opens the file on its own (as another process would) sees a complete version every time.
TEST_F(ProfileIniTest, ReaderNeverSeesHalfAFile) {
    const std::string head = "[global]\nremind=1\n";
    const std::string tail = "[end]\nlast=1\n";
    // Each version is about 200 KB, large enough that a write in place could be seen half done.
    // Even i writes c and odd i writes b, so every complete file is one of these three.
    auto fileWith = [&](char fill) { return head + "big=" + std::string(200000, fill) + "\n" + tail; };
    WriteText(path_, fileWith('a'));
    const std::set<std::string> complete = {fileWith('a'), fileWith('b'), fileWith('c')};

    constexpr int kWrites = 40;
    std::latch started(2);
    std::atomic<bool> writerDone{false};
    std::thread writer([&] {
        started.arrive_and_wait();
        for (int i = 0; i < kWrites; ++i) {
            platform::WriteProfileString("global", "big", std::string(200000, i % 2 ? 'b' : 'c'), path_);
        }
        writerDone = true;
    });
    started.arrive_and_wait();
    int reads = 0;
    int broken = 0;
    // The loop reads at least once even when the writer finishes first; a missing file also counts
    // as broken.
    while (!writerDone || reads == 0) {
        std::optional<std::string> seen = platform::ReadWholeFile(path_);
        ++reads;
        if (!seen || !complete.count(*seen)) {
            ++broken;
        }
    }
    writer.join();
    EXPECT_EQ(broken, 0) << "of " << reads << " reads";
}

}  // namespace
