/*
 * Tests how the output folder is chosen and made, how a folder chain is created level by level,
 * the application-data subfolder, and FileExists. The default-output rows combine an existing
 * Desktop or Documents folder, a user-dirs.dirs file and an empty output-dir value. Each must
 * yield the expected folder below home, that folder must be created, and configure.ini must stay
 * byte for byte as it was. Other tests cover a configured folder deleted from disk, levels blocked
 * by a file and the warnings they log, and FileExists on special files.
 */
#include "settings/WorkingFolders.h"

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <string>

#include <gtest/gtest.h>

#include "platform/Log.h"
#include "settings/ConfigKeys.h"
#include "settings/ConfigStore.h"
#include "support/TempDir.h"

namespace {

namespace fs = std::filesystem;

struct OutputDirCase {
    const char* name;
    bool makeDesktop;
    bool makeDocuments;
    const char* userDirs;   // content of user-dirs.dirs, or nullptr for none
    bool emptyValueInFile;  // configure.ini holds "output-dir=" already
    const char* expected;   // below home
};

std::string ReadText(const fs::path& path) {
    std::ifstream file(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), {});
}

class DefaultOutputDirTest : public testing::TestWithParam<OutputDirCase> {};

TEST_P(DefaultOutputDirTest, EmptyOutputDirGivesTheDefaultFolderCreatedAndNeverWritten) {
    const OutputDirCase& row = GetParam();
    TempAccount account;
    if (row.makeDesktop) {
        fs::create_directories(account.home() / "Desktop");
    }
    if (row.makeDocuments) {
        fs::create_directories(account.home() / "Documents");
    }
    if (row.userDirs) {
        // user-dirs.dirs lives in the config home, which may not exist yet.
        fs::create_directories(account.configHome());
        std::ofstream(account.configHome() / "user-dirs.dirs") << row.userDirs;
    }
    if (row.emptyValueInFile) {
        // Only this row leaves a configure.ini behind, and the file-existence check below depends
        // on that.
        ASSERT_TRUE(WriteString(kOutputDir, ""));
    }
    const std::string configFile = ConfigStore::Instance().Path();
    const std::string before = ReadText(configFile);

    // Plain string joining, so the result must come back in exactly this form.
    const std::string expected = account.home().string() + "/" + row.expected;
    EXPECT_EQ(GetOutputDir(), expected);
    EXPECT_TRUE(fs::is_directory(expected));
    EXPECT_EQ(ReadText(configFile), before) << "the default is never written into configure.ini";
    // Reading the default must not create configure.ini.
    EXPECT_EQ(fs::exists(configFile), row.emptyValueInFile);
}

INSTANTIATE_TEST_SUITE_P(
    Rows, DefaultOutputDirTest,
    testing::Values(OutputDirCase{"DesktopExists", true, false, nullptr, false, "Desktop/Tarvoclipsqueeze"},
                    OutputDirCase{"OnlyDocumentsExists", false, true, nullptr, false,
                                  "Desktop/Tarvoclipsqueeze"},
                    OutputDirCase{"NeitherExists", false, false, nullptr, false, "Tarvoclipsqueeze"},
                    OutputDirCase{"EmptyValueInFile", true, true, nullptr, true, "Desktop/Tarvoclipsqueeze"},
                    OutputDirCase{"UserDirsDesktop", false, false,
                                  "XDG_DESKTOP_DIR=\"$HOME/桌面\"\nXDG_DOCUMENTS_DIR=\"$HOME\"\n", false,
                                  "桌面/Tarvoclipsqueeze"},
                    OutputDirCase{"UserDirsNamesMissingFolders", false, false,
                                  "XDG_DESKTOP_DIR=\"$HOME/d\"\nXDG_DOCUMENTS_DIR=\"$HOME/e\"\n", false,
                                  "Tarvoclipsqueeze"}),
    [](const testing::TestParamInfo<OutputDirCase>& info) { return std::string(info.param.name); });

TEST(GetOutputDirTest, ConfiguredFolderThatWasDeletedIsMadeAgainLevelByLevel) {
    TempAccount account;
    const fs::path configured = account.home() / "out" / "videos" / "small";
    ASSERT_TRUE(WriteString(kOutputDir, configured.string()));
    EXPECT_EQ(GetOutputDir(), configured.string());
    ASSERT_TRUE(fs::is_directory(configured));

    // Removes all three levels; the next call must make them again and return the configured path
    // unchanged.
    fs::remove_all(account.home() / "out");
    EXPECT_EQ(GetOutputDir(), configured.string());
    EXPECT_TRUE(fs::is_directory(configured));
    EXPECT_FALSE(fs::exists(account.home() / "Desktop")) << "the default folder is not touched";
}

TEST(EnsureDirChainTest, MakesEveryMissingLevelAndReturnsThePathUnchanged) {
    TempDir dir;
    // The cases cover nesting, a doubled and a trailing slash, and a space plus non-ASCII
    // characters; the path must be returned exactly as given.
    for (std::string relative : {"a/b/c", "d//e/", "f g/汉字"}) {
        std::string path = dir.path().string() + "/" + relative;
        EXPECT_EQ(EnsureDirChain(path), path);
        EXPECT_TRUE(fs::is_directory(path)) << path;
    }
    EXPECT_EQ(EnsureDirChain(dir.path().string()), dir.path().string()) << "an existing folder is fine";
}

// A regular file stands where a folder level must go.
TEST(EnsureDirChainTest, LevelBlockedByAFileIsReportedAndTheWalkGoesOn) {
    TempDir dir;
    std::ofstream(dir / "file") << "x";
    const std::string path = (dir / "file" / "sub").string();
    platform::LogCapture log;
    EXPECT_EQ(EnsureDirChain(path), path);
    EXPECT_EQ(log.Texts(platform::LogSeverity::Warning),
              std::vector<std::string>{"create dir error curPath: " + path + "\n"});
    EXPECT_TRUE(fs::is_regular_file(dir / "file"));

    // The walk goes on past the blocked level; the output must carry a fullPath message that names
    // the blocked level.
    EnsureDirChain((dir / "file" / "sub" / "leaf").string());
    const std::string output = log.Text();
    EXPECT_NE(output.find("create dir error fullPath: " + path + "\n"), std::string::npos) << output;
}

TEST(GetAppDataSubdirTest, MakesTheFolderBelowTheApplicationData) {
    TempAccount account;
    const std::string made = GetAppDataSubdir(kTempSubdir);
    // Temp sits beside Config in the same application folder.
    EXPECT_EQ(made, account.configHome().string() + "/Tarvo Software/Tarvoclipsqueeze/Temp");
    EXPECT_TRUE(fs::is_directory(made));
}

TEST(FileExistsTest, TrueOnlyForFilesThatCanBeOpenedForReading) {
    TempDir dir;
    std::ofstream(dir / "video.mp4") << "data";
    std::ofstream(dir / "empty.mp4");
    fs::create_directory(dir / "folder");
    // With no writer on the pipe, opening it for reading may wait, so the check below would hang
    // if FileExists blocked.
    ASSERT_EQ(mkfifo((dir / "pipe").c_str(), 0600), 0);

    EXPECT_TRUE(FileExists((dir / "video.mp4").string()));
    EXPECT_TRUE(FileExists((dir / "empty.mp4").string()));
    EXPECT_FALSE(FileExists((dir / "missing.mp4").string()));
    EXPECT_FALSE(FileExists((dir / "folder").string()));
    // An empty path never counts as a file.
    EXPECT_FALSE(FileExists(""));
    EXPECT_TRUE(FileExists((dir / "pipe").string())) << "a named pipe without writer must not block";
}

}  // namespace
