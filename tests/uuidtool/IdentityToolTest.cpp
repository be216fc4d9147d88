/*
 * Tests the identity tool, which keeps one twelve-character identifier in three places. Two of
 * them, the product value and the maker value, are files under a file-backed registry folder; the
 * third is an identity file under the config folder. A fixed GUID source makes the tool's runs
 * repeatable. The tests cover first and repeated runs, which place wins when they disagree, an
 * existing maker value that is never overwritten, and empty values. They also cover an empty or
 * path-like product word, a blocked registry, and the built program run through the shell, which
 * exits with 0 every time.
 */
#include "uuidtool/IdentityTool.h"

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "support/TempDir.h"

namespace {

namespace fs = std::filesystem;

// The identifiers that the two fixed GUIDs below give.
constexpr const char* kFirstId = "nfw0uhAHYhuy";
// Both identifiers are twelve characters long, the size the program test checks for.
constexpr const char* kSecondId = "S3Ql3G9ERETE";

// Only createGuid is set, so any identifier the tool makes here depends only on the given GUID.
IdentifierSources FixedSources(const platform::Guid& guid) {
    IdentifierSources sources;
    sources.createGuid = [guid] { return std::optional<platform::Guid>(guid); };
    return sources;
}

const platform::Guid kFirstGuid{0x6B29FC40, 0xCA47, 0x1067, {0xB3, 0x1D, 0x00, 0xDD, 0x01, 0x06, 0x62, 0xDA}};
const platform::Guid kSecondGuid{
    0x12345678, 0x9ABC, 0x4DEF, {0x80, 0x11, 0x22, 0x33, 0x44, 0x55, 0x66, 0x77}};

// Gives nullopt when the file cannot be opened, so a test can tell a missing value from an empty
// one; binary mode keeps any line end visible.
std::optional<std::string> ReadFile(const fs::path& path) {
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        return std::nullopt;
    }
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

// Creates the parent folders first, so a value can be planted before the tool has ever run.
void WriteFile(const fs::path& path, const std::string& text) {
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << text;
}

class IdentityToolTest : public testing::Test {
  protected:
    fs::path MakerValue() const {
        // Each registry value is a ".value" file under the account's registry root, with one
        // folder per key.
        return account_.registryRoot() / "HKEY_LOCAL_MACHINE/SOFTWARE/Wow6432Node/Tarvo Software/UUID.value";
    }
    fs::path ProductValue() const {
        return account_.registryRoot() /
               "HKEY_LOCAL_MACHINE/SOFTWARE/Wow6432Node/Tarvo Software/Tarvoclipsqueeze/Tarvo "
               "Information/UUID.value";
    }
    fs::path IdentityFile() const { return account_.configHome() / "TvInformation/Information.txt"; }

    // Runs the tool for this product word with the fixed GUID and returns its exit code.
    int Run(const platform::Guid& guid) { return RunIdentityTool("Tarvoclipsqueeze", FixedSources(guid)); }

    TempAccount account_;
};

TEST_F(IdentityToolTest, FirstRunWritesOneNewIdentifierToAllThreePlaces) {
    EXPECT_EQ(Run(kFirstGuid), 0);
    EXPECT_EQ(ReadFile(ProductValue()), kFirstId);
    EXPECT_EQ(ReadFile(MakerValue()), kFirstId);
    EXPECT_EQ(ReadFile(IdentityFile()), kFirstId) << "the file holds the identifier and no line end";
}

TEST_F(IdentityToolTest, SecondRunChangesNothing) {
    ASSERT_EQ(Run(kFirstGuid), 0);
    // The unchanged write time shows the file was not rewritten, not merely rewritten with the
    // same text.
    const auto stamp = fs::last_write_time(IdentityFile());
    EXPECT_EQ(Run(kSecondGuid), 0);
    EXPECT_EQ(ReadFile(ProductValue()), kFirstId);
    EXPECT_EQ(ReadFile(MakerValue()), kFirstId);
    EXPECT_EQ(ReadFile(IdentityFile()), kFirstId);
    EXPECT_EQ(fs::last_write_time(IdentityFile()), stamp);
}

TEST_F(IdentityToolTest, RegistryRemovedButFileKeptRestoresTheFilesIdentifier) {
    ASSERT_EQ(Run(kFirstGuid), 0);
    // Only the registry folder is removed, so the surviving file's identifier is written back
    // instead of a new one from kSecondGuid.
    fs::remove_all(account_.registryRoot());
    EXPECT_EQ(Run(kSecondGuid), 0);
    EXPECT_EQ(ReadFile(ProductValue()), kFirstId);
    EXPECT_EQ(ReadFile(MakerValue()), kFirstId);
    EXPECT_EQ(ReadFile(IdentityFile()), kFirstId);
}

TEST_F(IdentityToolTest, FileMissingIsMadeFromTheProductValueAndAMissingMakerValueFilled) {
    // Only the product value exists, so it is copied to the file and to the missing maker value,
    // and kSecondGuid goes unused.
    WriteFile(ProductValue(), "existingId12");
    EXPECT_EQ(Run(kSecondGuid), 0);
    EXPECT_EQ(ReadFile(IdentityFile()), "existingId12");
    EXPECT_EQ(ReadFile(MakerValue()), "existingId12");
    EXPECT_EQ(ReadFile(ProductValue()), "existingId12");
}

TEST_F(IdentityToolTest, ProductValueWinsOverADifferentFileWhichIsLeftAlone) {
    // When the product value and the file disagree, the product value is kept and copied to the
    // maker value; the file keeps its own text.
    WriteFile(ProductValue(), "productId123");
    WriteFile(IdentityFile(), "fileId123456");
    EXPECT_EQ(Run(kSecondGuid), 0);
    EXPECT_EQ(ReadFile(ProductValue()), "productId123");
    EXPECT_EQ(ReadFile(IdentityFile()), "fileId123456");
    EXPECT_EQ(ReadFile(MakerValue()), "productId123");
}

TEST_F(IdentityToolTest, ExistingMakerValueIsNeverChanged) {
    WriteFile(MakerValue(), "makerId12345");
    EXPECT_EQ(Run(kFirstGuid), 0);
    EXPECT_EQ(ReadFile(MakerValue()), "makerId12345");
    EXPECT_EQ(ReadFile(ProductValue()), kFirstId);
    EXPECT_EQ(ReadFile(IdentityFile()), kFirstId);

    // Second round: there is no product value, the maker value is empty, and the file still holds
    // kFirstId from the first run.
    fs::remove(ProductValue());
    WriteFile(MakerValue(), "");
    EXPECT_EQ(Run(kSecondGuid), 0);
    EXPECT_EQ(ReadFile(MakerValue()), "") << "an empty maker value exists too";
    EXPECT_EQ(ReadFile(ProductValue()), kFirstId) << "taken from the file";
}

TEST_F(IdentityToolTest, EmptyFileGetsTheNewIdentifierInsteadOfSpreadingNothing) {
    // An empty file counts as holding no identifier, so a new one is made and written to all three
    // places.
    WriteFile(IdentityFile(), "");
    EXPECT_EQ(Run(kFirstGuid), 0);
    EXPECT_EQ(ReadFile(IdentityFile()), kFirstId);
    EXPECT_EQ(ReadFile(ProductValue()), kFirstId);
    EXPECT_EQ(ReadFile(MakerValue()), kFirstId);
}

TEST_F(IdentityToolTest, EmptyCommandLineTouchesNothing) {
    // With an empty product word the tool returns 0 and creates neither the registry root nor the
    // config folder.
    EXPECT_EQ(RunIdentityTool("", FixedSources(kFirstGuid)), 0);
    EXPECT_FALSE(fs::exists(account_.registryRoot()));
    EXPECT_FALSE(fs::exists(account_.configHome()));
}

// As root every folder is writable, so the root is made unusable by a file standing where it should be.
TEST_F(IdentityToolTest, UnwritableRegistryWritesNothingAndCreatesNoFile) {
    WriteFile(account_.registryRoot(), "not a folder");
    // The tool still exits with 0, and the blocking file keeps its text.
    EXPECT_EQ(Run(kFirstGuid), 0);
    EXPECT_FALSE(fs::exists(IdentityFile()));
    EXPECT_EQ(ReadFile(account_.registryRoot()), "not a folder");
}

TEST_F(IdentityToolTest, ProductWordsThatWouldLeaveTheRegistryAreRefused) {
    // None of these words may be used as a folder name; the checks below look where ".." and
    // "../.." would have led from the product's key.
    for (const char* word : {"..", "../..", "a/b"}) {
        EXPECT_EQ(RunIdentityTool(word, FixedSources(kFirstGuid)), 0);
    }
    EXPECT_FALSE(fs::exists(account_.home() / "Tarvo Information"));
    EXPECT_FALSE(fs::exists(account_.registryRoot() / "HKEY_LOCAL_MACHINE/SOFTWARE/Tarvo Information"));
    EXPECT_FALSE(
        fs::exists(account_.registryRoot() / "HKEY_LOCAL_MACHINE/SOFTWARE/Wow6432Node/Tarvo Information"));
}

TEST(ProductWordTest, IsEveryArgumentAfterTheProgramName) {
    const char* none[] = {"TarvoCreateUUID"};
    const char* one[] = {"TarvoCreateUUID", "Tarvoclipsqueeze"};
    const char* two[] = {"TarvoCreateUUID", "Tarvo", "clipsqueeze"};
    // With no arguments after the program name the word is empty; several arguments are joined
    // with single spaces.
    EXPECT_EQ(ProductWordFromArguments(1, none), "");
    EXPECT_EQ(ProductWordFromArguments(2, one), "Tarvoclipsqueeze");
    EXPECT_EQ(ProductWordFromArguments(3, two), "Tarvo clipsqueeze");
}

// The built program, run as the installer runs it.
class IdentityProgramTest : public IdentityToolTest {
  protected:
    int RunProgram(const std::string& arguments) {
        const char* binDir = std::getenv("TARVO_BIN_DIR");
        // TARVO_BIN_DIR names the folder of the built program and falls back to the current
        // folder. The path is single-quoted for the shell and the arguments are appended as they
        // are, so they must start with a space.
        std::string command = "'" + std::string(binDir ? binDir : ".") + "/TarvoCreateUUID'" + arguments;
        int status = std::system(command.c_str());
        // system gives a wait status: this returns the exit code when the program ended normally,
        // and -1 when it ended any other way, such as by a signal.
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
};

TEST_F(IdentityProgramTest, LeavesTheSameTwelveCharactersInTheThreePlaces) {
    ASSERT_EQ(RunProgram(" Tarvoclipsqueeze"), 0);
    // With the real GUID source the identifier cannot be known ahead, so only its length and its
    // match across the three places are checked.
    std::optional<std::string> id = ReadFile(IdentityFile());
    ASSERT_TRUE(id);
    EXPECT_EQ(id->size(), 12u);
    EXPECT_EQ(ReadFile(ProductValue()), id);
    EXPECT_EQ(ReadFile(MakerValue()), id);
}

TEST_F(IdentityProgramTest, ExitsWithZeroWhateverHappens) {
    EXPECT_EQ(RunProgram(""), 0);
    EXPECT_FALSE(fs::exists(account_.registryRoot()));
    // A file blocking the registry root still gives exit code 0, and no identity file is created.
    WriteFile(account_.registryRoot(), "not a folder");
    EXPECT_EQ(RunProgram(" Tarvoclipsqueeze"), 0);
    EXPECT_FALSE(fs::exists(IdentityFile()));
}

}  // namespace
