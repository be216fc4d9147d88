/*
 * Tests the file-backed registry: a hive is a folder such as HKEY_LOCAL_MACHINE under the registry
 * root, each backslash-separated key level is a subfolder, and a value is a file named after it
 * with .value appended, holding the bytes as written. Create makes every level, Open only finds
 * existing folders, and the 32-bit view inserts Wow6432Node below SOFTWARE. The root comes from
 * TARVO_REGISTRY_ROOT, which the fixture points at a temporary folder.
 */
#include "platform/Registry.h"

#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "support/TempDir.h"

namespace {

namespace fs = std::filesystem;
using platform::RegistryHive;
using platform::RegistryKey;
using platform::RegistryView;

std::string ReadText(const fs::path& path) {
    std::ifstream file(path, std::ios::binary);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

class RegistryTest : public testing::Test {
  protected:
    TempDir root_;
    // Declared after root_, so the folder exists before the variable names it, and env_ is
    // destroyed before root_.
    ScopedEnv env_{"TARVO_REGISTRY_ROOT", root_.path().string()};
};

TEST_F(RegistryTest, ValueIsAFileHoldingTheBytesAsWritten) {
    std::optional<RegistryKey> key =
        RegistryKey::Create(RegistryHive::LocalMachine, "SOFTWARE\\Tarvo Software");
    ASSERT_TRUE(key);
    // A NUL, a line feed and a high byte make sure the value is stored with no text conversion;
    // the length 5 keeps the NUL in the string.
    const std::string bytes("ab\0\n\xFF", 5);
    ASSERT_TRUE(key->WriteValue("UUID", bytes));

    const fs::path file = root_.path() / "HKEY_LOCAL_MACHINE/SOFTWARE/Tarvo Software/UUID.value";
    EXPECT_EQ(ReadText(file), bytes);
    std::optional<RegistryKey> reopened =
        RegistryKey::Open(RegistryHive::LocalMachine, "SOFTWARE\\Tarvo Software");
    ASSERT_TRUE(reopened);
    EXPECT_EQ(reopened->ReadValue("UUID"), bytes);
    EXPECT_EQ(reopened->ReadValue("Other"), std::nullopt);

    // The handle opened earlier sees the new value, so ReadValue keeps no copy from when the key
    // was opened; the single folder entry shows the rewrite left no temporary file.
    ASSERT_TRUE(key->WriteValue("UUID", "new"));
    EXPECT_EQ(reopened->ReadValue("UUID"), "new");
    EXPECT_EQ(std::distance(fs::directory_iterator(file.parent_path()), fs::directory_iterator()), 1)
        << "no temporary file is left beside the value";
}

TEST_F(RegistryTest, OpeningAMissingKeyFailsAndCreatesNothing) {
    EXPECT_FALSE(RegistryKey::Open(RegistryHive::LocalMachine, "SOFTWARE\\Tarvo Software"));
    EXPECT_TRUE(fs::is_empty(root_.path()));
    std::optional<RegistryKey> parent = RegistryKey::Create(RegistryHive::LocalMachine, "SOFTWARE");
    ASSERT_TRUE(parent);
    // A value named like the wanted subkey does not make that subkey openable.
    ASSERT_TRUE(parent->WriteValue("Tarvo Software", "x"));
    EXPECT_FALSE(RegistryKey::Open(RegistryHive::LocalMachine, "SOFTWARE\\Tarvo Software"))
        << "a value file is no key";
}

TEST_F(RegistryTest, CreatingMakesEveryLevel) {
    ASSERT_TRUE(RegistryKey::Create(RegistryHive::LocalMachine, "SOFTWARE\\A\\B\\C"));
    EXPECT_TRUE(fs::is_directory(root_.path() / "HKEY_LOCAL_MACHINE/SOFTWARE/A/B/C"));
    // Leading, trailing and doubled backslashes are dropped, so this names the same four levels.
    EXPECT_TRUE(RegistryKey::Open(RegistryHive::LocalMachine, "\\SOFTWARE\\\\A\\B\\C\\"))
        << "outer and doubled backslashes add no level";
}

struct ViewCase {
    const char* keyPath;
    RegistryView view;
    const char* folder;  // below the hive folder
};

class RegistryViewTest : public RegistryTest, public testing::WithParamInterface<ViewCase> {};

TEST_P(RegistryViewTest, The32BitViewRedirectsKeysBelowSoftware) {
    std::optional<fs::path> folder =
        platform::RegistryKeyFolder(RegistryHive::LocalMachine, GetParam().keyPath, GetParam().view);
    ASSERT_TRUE(folder);
    EXPECT_EQ(*folder, root_.path() / "HKEY_LOCAL_MACHINE" / GetParam().folder);
}

// In the 32-bit view a key whose first level is SOFTWARE, in any case, gets Wow6432Node after that
// level unless it is already there; SOFTWARE alone and other first levels such as SYSTEM stay as
// they are, and the native view never inserts it.
INSTANTIATE_TEST_SUITE_P(
    Rows, RegistryViewTest,
    testing::Values(ViewCase{"SOFTWARE\\Tarvo Software", RegistryView::Bits32,
                             "SOFTWARE/Wow6432Node/Tarvo Software"},
                    ViewCase{"software\\Tarvo Software\\P\\Tarvo Information", RegistryView::Bits32,
                             "software/Wow6432Node/Tarvo Software/P/Tarvo Information"},
                    ViewCase{"SOFTWARE\\Wow6432Node\\Tarvo Software", RegistryView::Bits32,
                             "SOFTWARE/Wow6432Node/Tarvo Software"},
                    ViewCase{"SOFTWARE", RegistryView::Bits32, "SOFTWARE"},
                    ViewCase{"SYSTEM\\Tarvo Software", RegistryView::Bits32, "SYSTEM/Tarvo Software"},
                    ViewCase{"SOFTWARE\\Tarvo Software", RegistryView::Native, "SOFTWARE/Tarvo Software"},
                    ViewCase{"SOFTWARE\\Wow6432Node\\Tarvo Software", RegistryView::Native,
                             "SOFTWARE/Wow6432Node/Tarvo Software"}));

TEST_F(RegistryTest, ValueWrittenInThe32BitViewIsReadAtTheWow6432NodePath) {
    std::optional<RegistryKey> key =
        RegistryKey::Create(RegistryHive::LocalMachine, "SOFTWARE\\Tarvo Software", RegistryView::Bits32);
    ASSERT_TRUE(key);
    ASSERT_TRUE(key->WriteValue("UUID", "abcdefghijkl"));
    // The 32-bit write is not found at the plain path, only at the Wow6432Node path in the native
    // view.
    EXPECT_FALSE(RegistryKey::Open(RegistryHive::LocalMachine, "SOFTWARE\\Tarvo Software"));
    std::optional<RegistryKey> native =
        RegistryKey::Open(RegistryHive::LocalMachine, "SOFTWARE\\Wow6432Node\\Tarvo Software");
    ASSERT_TRUE(native);
    EXPECT_EQ(native->ReadValue("UUID"), "abcdefghijkl");
}

TEST_F(RegistryTest, KeyPathsThatWouldLeaveTheRootAreRefused) {
    // Empty paths, separators only, dot or dot-dot levels and forward slashes are refused by
    // Create and Open, and value names with such parts are refused too; the final count of 2
    // entries, HKEY_LOCAL_MACHINE and its SOFTWARE folder, shows nothing else was created.
    for (const char* keyPath :
         {"", "\\", "SOFTWARE\\..\\..\\escape", "SOFTWARE\\.", "SOFTWARE\\a/b", "../escape"}) {
        EXPECT_FALSE(RegistryKey::Create(RegistryHive::LocalMachine, keyPath)) << keyPath;
        EXPECT_FALSE(RegistryKey::Open(RegistryHive::LocalMachine, keyPath)) << keyPath;
    }
    std::optional<RegistryKey> key = RegistryKey::Create(RegistryHive::LocalMachine, "SOFTWARE");
    ASSERT_TRUE(key);
    EXPECT_FALSE(key->WriteValue("../../escape", "x"));
    EXPECT_EQ(key->ReadValue("../UUID"), std::nullopt);
    EXPECT_FALSE(fs::exists(root_.path().parent_path() / "escape"));
    EXPECT_EQ(
        std::distance(fs::recursive_directory_iterator(root_.path()), fs::recursive_directory_iterator()), 2)
        << "only HKEY_LOCAL_MACHINE/SOFTWARE exists";
}

// The machine runs the tests as root, which ignores permission bits; a file where a folder has to be
// makes the root unwritable for every user.
TEST(RegistryRootTest, UnwritableRootMakesCreateFail) {
    TempDir dir;
    std::ofstream(dir / "registry") << "not a folder";
    ScopedEnv env("TARVO_REGISTRY_ROOT", (dir / "registry").string());
    EXPECT_FALSE(RegistryKey::Create(RegistryHive::LocalMachine, "SOFTWARE\\Tarvo Software"));
    EXPECT_FALSE(RegistryKey::Open(RegistryHive::LocalMachine, "SOFTWARE\\Tarvo Software"));
    // Both failing calls leave the file in the root's place unchanged.
    EXPECT_EQ(ReadText(dir / "registry"), "not a folder");
}

TEST(RegistryRootTest, RootComesFromTheEnvironmentElseTheSystemFolder) {
    {
        ScopedEnv env("TARVO_REGISTRY_ROOT", "/some/root");
        EXPECT_EQ(platform::RegistryRoot(), fs::path("/some/root"));
    }
    // An empty variable counts as unset, so the fixed system folder is used.
    ScopedEnv empty("TARVO_REGISTRY_ROOT", "");
    EXPECT_EQ(platform::RegistryRoot(), fs::path("/var/lib/tarvo/registry"));
}

}  // namespace
