/*
 * Checks ProbeFolderWritable against prepared folders, and checks that probing leaves the
 * temporary tree exactly as it was. Snapshot records every entry with its content before and after
 * the probe, so any leftover, overwritten or removed file shows as a difference. Each ProbeCase
 * prepares a folder and names the expected result. Cases that rely on permission bits are skipped
 * when running as root.
 */
#include "settings/dialogs/WriteProbe.h"

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <string>

#include <gtest/gtest.h>

#include "DialogTestSupport.h"

namespace {

namespace fs = std::filesystem;

// Every entry below folder with its content ("<dir>" for folders, "-> target" for links).
std::map<std::string, std::string> Snapshot(const fs::path& folder) {
    std::map<std::string, std::string> entries;
    // A missing or non-folder path yields an empty map, so cases whose target is absent still
    // compare equal.
    if (!fs::is_directory(folder)) {
        return entries;
    }
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(folder)) {
        const std::string name = fs::relative(entry.path(), folder).string();
        // Links are checked first and recorded by target rather than followed. A write through a
        // link then shows as changed content of its target file, which the snapshot also holds.
        if (entry.is_symlink()) {
            entries[name] = "-> " + fs::read_symlink(entry.path()).string();
        } else if (entry.is_directory()) {
            entries[name] = "<dir>";
        } else {
            entries[name] = ReadWholeFile(entry.path());
        }
    }
    return entries;
}

struct ProbeCase {
    const char* name;
    // Prepares the temporary folder and returns the folder to probe.
    std::function<std::string(const fs::path& dir)> prepare;
    bool writable;
    bool onlyWithoutRoot = false;  // root writes through permission bits
};

class WriteProbeTest : public testing::TestWithParam<ProbeCase> {};

TEST_P(WriteProbeTest, ProbesWithoutTouchingAnythingInTheFolder) {
    const ProbeCase& row = GetParam();
    if (row.onlyWithoutRoot && geteuid() == 0) {
        GTEST_SKIP() << "permission bits do not stop root";
    }
    TempDir dir;
    const std::string folder = row.prepare(dir.path());
    const auto before = Snapshot(dir.path());

    EXPECT_EQ(ProbeFolderWritable(folder), row.writable);

    EXPECT_EQ(Snapshot(dir.path()), before) << "the probe leaves nothing behind and changes nothing";
    // Targets outside the temporary folder, such as /sys/kernel, are invisible to the snapshot, so
    // the probe name is checked there directly. The empty path is excluded from this check.
    if (!folder.empty() && !folder.starts_with(dir.path().string())) {
        EXPECT_FALSE(fs::exists(fs::path(folder) / "compressTmp"));
    }
    chmod(folder.c_str(), 0755);  // so the temporary folder can be removed
}

// Returns the path so a prepare function can hand it back directly.
std::string Write(const fs::path& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
    return path.string();
}

INSTANTIATE_TEST_SUITE_P(
    Folders, WriteProbeTest,
    testing::Values(
        ProbeCase{"EmptyFolder", [](const fs::path& d) { return d.string(); }, true},
        ProbeCase{"FolderWithTrailingSlash", [](const fs::path& d) { return d.string() + "/"; }, true},
        ProbeCase{"UsersFileNamedLikeTheProbe",
                  [](const fs::path& d) {
                      Write(d / "compressTmp", "the user's own notes");
                      return d.string();
                  },
                  true},
        ProbeCase{"UsersFilesOnTheFirstFreeNamesToo",
                  [](const fs::path& d) {
                      // Occupies compressTmp, compressTmp-2 and compressTmp-3, the last as a
                      // folder. The probe must still succeed without touching any of them.
                      Write(d / "compressTmp", "one");
                      Write(d / "compressTmp-2", "two");
                      fs::create_directory(d / "compressTmp-3");
                      return d.string();
                  },
                  true},
        ProbeCase{"ProbeNameIsALinkToAFileElsewhere",
                  [](const fs::path& d) {
                      fs::create_directory(d / "pick");
                      Write(d / "precious.txt", "keep me");
                      // compressTmp inside pick is a link to precious.txt. A probe writing through
                      // it would change that file's content in the snapshot.
                      fs::create_symlink(d / "precious.txt", d / "pick" / "compressTmp");
                      return (d / "pick").string();
                  },
                  true},
        ProbeCase{"RegularFileInPlaceOfTheFolder",
                  [](const fs::path& d) { return Write(d / "not-a-folder", "data"); }, false},
        ProbeCase{"FolderGoneSincePicked", [](const fs::path& d) { return (d / "gone").string(); }, false},
        ProbeCase{"KernelFolderNobodyMayWriteInto",
                  [](const fs::path&) { return std::string("/sys/kernel"); }, false},
        ProbeCase{"EmptyPath", [](const fs::path&) { return std::string(); }, false},
        ProbeCase{"FolderWithoutWritePermission",
                  [](const fs::path& d) {
                      fs::create_directory(d / "locked");
                      // 0555 removes write permission for everyone but root; the test resets the
                      // folder to 0755 afterwards so it can be deleted.
                      chmod((d / "locked").c_str(), 0555);
                      return (d / "locked").string();
                  },
                  false, true}),
    [](const testing::TestParamInfo<ProbeCase>& info) { return std::string(info.param.name); });

}  // namespace
