/*
 * Checks how file names are matched against the video and image extension forms and how chosen
 * folders and paths become list entries. In these cases, only an all-lower or all-upper form
 * matches, and the form counts are pinned. ScanFolder does not descend into subfolders, skips
 * folders, and returns entries in name order. EntriesOfPaths leaves out paths that no longer
 * exist.
 */
#include <filesystem>

#include <gtest/gtest.h>

#include "ListsFixture.h"
#include "app/FileListScan.h"

namespace {

// The expected result for one name against the video forms and against the image forms.
struct NameCase {
    const char* name;
    bool video;
    bool image;
};

// The folder scan compares the exact forms: all lower or all upper case, nothing mixed.
TEST(FileListScanTest, ExtensionFormsAreMatchedWithTheirCase) {
    // clip.final.mkv and a.png.txt show that the text after the last dot decides; a trailing dot,
    // a name without a dot and a longer tail after mp4 all fail.
    const NameCase cases[] = {
        {"a.mp4", true, false},
        {"a.MP4", true, false},
        {"a.Mp4", false, false},
        {"clip.final.mkv", true, false},
        {"x.ts", true, false},
        {"x.TS", true, false},
        {"x.Ts", false, false},
        {"movie.rmvb", true, false},
        {"movie.3G2", true, false},
        {"noextension", false, false},
        {"ends.with.dot.", false, false},
        {"mp4", false, false},
        {"a.jpg", false, true},
        {"a.JPG", false, true},
        {"a.Jpg", false, false},
        {"a.jpeg", false, true},
        {"a.JPE", false, true},
        {"a.Jpeg", false, false},
        {"a.GIF", false, true},
        {"a.webp", false, true},
        {"a.AVIF", false, true},
        {"IMG_0001.HEIC", false, true},
        {"a.heif", false, true},
        {"a.Heic", false, false},
        {"a.png.txt", false, false},
        {"a.mp4aaaaaaaaaaaaaaaaaaaaa", false, false},
    };
    for (const NameCase& c : cases) {
        EXPECT_EQ(MatchesExtensionForm(c.name, *VideoListKind().extensionForms), c.video) << c.name;
        EXPECT_EQ(MatchesExtensionForm(c.name, *ImageListKind().extensionForms), c.image) << c.name;
    }
    EXPECT_EQ(VideoListKind().extensionForms->size(), 48u);
    EXPECT_EQ(ImageListKind().extensionForms->size(), 20u);
}

// Only the folder itself is scanned, only files are taken, and everything comes in name order with
// the full path and the real size.
TEST(FileListScanTest, FolderScanTakesTheMatchingFilesOfTheFolderOnly) {
    TempDir folder;
    // b.MP4 is written before a.mp4, so the order checked below comes from the names and not from
    // creation.
    WriteText(folder / "b.MP4", "12345");
    WriteText(folder / "a.mp4", "1");
    WriteText(folder / "c.Mp4", "1");
    WriteText(folder / "notes.txt", "1");
    std::filesystem::create_directory(folder / "inner");
    // The file in the subfolder and the folder named folder.mp4 must both stay out.
    WriteText(folder / "inner" / "deep.mp4", "1");
    std::filesystem::create_directory(folder / "folder.mp4");

    const auto found = ScanFolder(folder.path().string(), *VideoListKind().extensionForms);
    ASSERT_EQ(found.size(), 2u);
    EXPECT_EQ(found[0].fileName, "a.mp4");
    EXPECT_EQ(found[0].filePath, (folder / "a.mp4").string());
    EXPECT_EQ(found[0].fileSize, 1);
    EXPECT_EQ(found[1].fileName, "b.MP4");
    EXPECT_EQ(found[1].fileSize, 5);

    EXPECT_TRUE(ScanFolder((folder / "missing").string(), *VideoListKind().extensionForms).empty());
    EXPECT_TRUE(ScanFolder(folder.path().string(), *ImageListKind().extensionForms).empty());
}

// A file above 4 GiB keeps its whole size (a sparse file, so nothing is written).
TEST(FileListScanTest, SizesAboveFourGibibytesAreKept) {
    TempDir folder;
    const auto big = folder / "big.mp4";
    WriteText(big, "");
    // (5 << 30) + 7 is 5368709127, above 4294967295, the largest value 32 bits hold.
    std::filesystem::resize_file(big, (int64_t{5} << 30) + 7);
    const auto found = ScanFolder(folder.path().string(), *VideoListKind().extensionForms);
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0].fileSize, (int64_t{5} << 30) + 7);
    const auto picked = EntriesOfPaths({big.string(), (folder / "gone.mp4").string()});
    ASSERT_EQ(picked.size(), 1u) << "a file gone since the dialog is left out";
    EXPECT_EQ(picked[0].fileSize, (int64_t{5} << 30) + 7);
}

}  // namespace
