/*
 * MakeUniqueOutputPath builds the result path from the folder, the source name without its last
 * extension and the new extension. It adds a counter from (2) upward while a file or a folder of
 * that name exists.
 */
#include "engine/OutputPath.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "support/TempDir.h"

namespace {

TEST(MakeUniqueOutputPathTest, CountsUpPastExistingNames) {
    TempDir out;
    const std::string dir = out.path().string();
    // Only the last extension .mov is replaced, so clip.final keeps its dot.
    EXPECT_EQ(MakeUniqueOutputPath(dir, "clip.final.mov", "mp4"), dir + "/clip.final.mp4");
    std::ofstream(out / "clip.final.mp4") << "x";
    EXPECT_EQ(MakeUniqueOutputPath(dir, "clip.final.mov", "mp4"), dir + "/clip.final(2).mp4");
    std::ofstream(out / "clip.final(2).mp4") << "x";
    // a folder of that name is taken too
    std::filesystem::create_directory(out / "clip.final(3).mp4");
    EXPECT_EQ(MakeUniqueOutputPath(dir, "clip.final.mov", "mp4"), dir + "/clip.final(4).mp4");
}

TEST(MakeUniqueOutputPathTest, KeepsNamesWithoutExtensionOrWithBrackets) {
    TempDir out;
    // The folder ends with a slash, and the expected path shows that no second separator is added.
    const std::string dir = out.path().string() + "/";
    EXPECT_EQ(MakeUniqueOutputPath(dir, "noext", "mkv"), dir + "noext.mkv");
    std::ofstream(out / "a(5).mp4") << "x";
    // The (5) is part of the name and not a counter, so the counter starts at (2) after it.
    EXPECT_EQ(MakeUniqueOutputPath(dir, "a(5).mov", "mp4"), dir + "a(5)(2).mp4");
}

}  // namespace
