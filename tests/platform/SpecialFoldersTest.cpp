/*
 * Tests how special folder paths are found: ParseUserDirsEntry reads one XDG_<name>_DIR entry from
 * user-dirs.dirs text, and SpecialFolderPath uses that file for Desktop and Documents, else falls
 * back to folders in the home folder. AppData comes from XDG_CONFIG_HOME only when that is an
 * absolute path. TempAccount gives the home and config folders the results are compared with.
 */
#include "platform/SpecialFolders.h"

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include <gtest/gtest.h>

#include "platform/ExecutablePath.h"
#include "support/TempDir.h"

namespace {

struct UserDirsCase {
    const char* name;
    std::string fileText;
    const char* folder;
    std::string expected;
};

class UserDirsTest : public testing::TestWithParam<UserDirsCase> {};

TEST_P(UserDirsTest, ReadsTheFolderAsXdgUserDirDoes) {
    EXPECT_EQ(platform::ParseUserDirsEntry(GetParam().fileText, GetParam().folder, "/home/u"),
              GetParam().expected);
}

// The entry name is built from the folder; a leading $HOME becomes the given home, quotes are
// optional and a backslash escapes the next character. Comment lines are skipped, a CR is dropped
// and the last assignment wins. A value neither absolute nor below $HOME is ignored, and nothing
// usable gives empty text.
INSTANTIATE_TEST_SUITE_P(
    Rows, UserDirsTest,
    testing::Values(
        UserDirsCase{"RelativeToHome", "XDG_DESKTOP_DIR=\"$HOME/Schreibtisch\"\n", "DESKTOP",
                     "/home/u/Schreibtisch"},
        UserDirsCase{"Absolute", "XDG_DOCUMENTS_DIR=\"/data/docs\"\n", "DOCUMENTS", "/data/docs"},
        UserDirsCase{"HomeItself", "XDG_DESKTOP_DIR=\"$HOME\"\n", "DESKTOP", "/home/u"},
        UserDirsCase{"Unquoted", "XDG_DESKTOP_DIR=$HOME/Desk\n", "DESKTOP", "/home/u/Desk"},
        UserDirsCase{"EscapedQuote", "XDG_DESKTOP_DIR=\"$HOME/a\\\"b\"\n", "DESKTOP", "/home/u/a\"b"},
        UserDirsCase{"ChineseName", "XDG_DESKTOP_DIR=\"$HOME/桌面\"\n", "DESKTOP", "/home/u/桌面"},
        UserDirsCase{"CommentIgnored", "# XDG_DESKTOP_DIR=\"/x\"\n", "DESKTOP", ""},
        UserDirsCase{"OtherFolderOnly", "XDG_MUSIC_DIR=\"$HOME/Music\"\n", "DESKTOP", ""},
        UserDirsCase{"LastAssignmentWins", "XDG_DESKTOP_DIR=\"/a\"\nXDG_DESKTOP_DIR=\"/b\"\n", "DESKTOP",
                     "/b"},
        UserDirsCase{"CrLfLine", "XDG_DESKTOP_DIR=\"/a\"\r\n", "DESKTOP", "/a"},
        UserDirsCase{"RelativePathIgnored", "XDG_DESKTOP_DIR=\"Desktop\"\n", "DESKTOP", ""},
        UserDirsCase{"EmptyFile", "", "DESKTOP", ""}),
    [](const testing::TestParamInfo<UserDirsCase>& info) { return std::string(info.param.name); });

TEST(SpecialFolderPathTest, AppDataIsXdgConfigHomeElseDotConfig) {
    TempAccount account;
    EXPECT_EQ(platform::SpecialFolderPath(platform::SpecialFolder::AppData), account.configHome().string());
    EXPECT_EQ(platform::SpecialFolderPath(platform::SpecialFolder::Home), account.home().string());
    {
        // A relative or empty XDG_CONFIG_HOME is ignored and .config in the home folder is used.
        ScopedEnv relative("XDG_CONFIG_HOME", "relative/config");
        EXPECT_EQ(platform::SpecialFolderPath(platform::SpecialFolder::AppData),
                  (account.home() / ".config").string());
    }
    {
        ScopedEnv empty("XDG_CONFIG_HOME", "");
        EXPECT_EQ(platform::SpecialFolderPath(platform::SpecialFolder::AppData),
                  (account.home() / ".config").string());
    }
}

TEST(SpecialFolderPathTest, DesktopAndDocumentsFromUserDirsElseHomeFolders) {
    TempAccount account;
    EXPECT_EQ(platform::SpecialFolderPath(platform::SpecialFolder::Desktop),
              (account.home() / "Desktop").string());
    EXPECT_EQ(platform::SpecialFolderPath(platform::SpecialFolder::Documents),
              (account.home() / "Documents").string());

    // Once user-dirs.dirs exists in the config folder its entries replace the home fallbacks, with
    // $HOME expanded to the account's home.
    std::filesystem::create_directories(account.configHome());
    std::ofstream(account.configHome() / "user-dirs.dirs")
        << "XDG_DESKTOP_DIR=\"$HOME/桌面\"\nXDG_DOCUMENTS_DIR=\"/srv/docs\"\n";
    EXPECT_EQ(platform::SpecialFolderPath(platform::SpecialFolder::Desktop),
              account.home().string() + "/桌面");
    EXPECT_EQ(platform::SpecialFolderPath(platform::SpecialFolder::Documents), "/srv/docs");
}

TEST(ExecutableDirTest, IsTheFolderOfTheRunningProgram) {
    std::filesystem::path dir = platform::ExecutableDir();
    ASSERT_FALSE(dir.empty());
    // The test binary is named platform_tests, so it must sit in the folder returned.
    EXPECT_TRUE(std::filesystem::exists(dir / "platform_tests"));
}

}  // namespace
