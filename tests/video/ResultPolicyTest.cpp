/*
 * Checks ApplyResultPolicy, which gets the result path, the source path and two flags. It returns
 * true when it replaced the result with the source and an error when it fails. Every case rewrites
 * the same result file next to one source that stays the same.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/ResultPolicy.h"
#include "support/TempDir.h"

namespace {

namespace fs = std::filesystem;

// The file is read whole in binary mode, so the comparison is byte for byte.
std::string Contents(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// A larger result gives way to the source only when asked; a result that is not larger always stays;
// the source's modification time is taken only when asked.
TEST(ResultPolicy, KeepsTheSourceOnlyForALargerResultAndItsTimeWhenAsked) {
    struct Case {
        const char* name;
        std::string result;
        // The first flag lets a larger result give way to the source, and the second copies the
        // source's modification time.
        ResultPolicy policy;
        bool kept;
        bool sourceTime;
    };
    const std::string source = "0123456789";
    const Case cases[] = {
        {"larger, nothing asked", "0123456789ABC", {false, false}, false, false},
        {"larger, keep smaller", "0123456789ABC", {true, false}, true, false},
        {"equal, keep smaller", "abcdefghij", {true, false}, false, false},
        {"smaller, keep both", "abc", {true, true}, false, true},
        {"larger, keep both", "0123456789ABC", {true, true}, true, true},
    };
    TempDir dir;
    const fs::path sourcePath = dir.path() / "source.bin";
    std::ofstream(sourcePath, std::ios::binary) << source;
    // The source's time is moved 48 hours back, so a fresh result matches it only when the time
    // was copied.
    const auto sourceTime = fs::last_write_time(sourcePath) - std::chrono::hours(48);
    fs::last_write_time(sourcePath, sourceTime);
    for (const Case& c : cases) {
        const fs::path resultPath = dir.path() / "result.bin";
        // Truncating the file stops a shorter result from keeping the tail of an earlier, longer
        // case.
        std::ofstream(resultPath, std::ios::binary | std::ios::trunc) << c.result;
        const auto kept = ApplyResultPolicy(resultPath.string(), sourcePath.string(), c.policy);
        ASSERT_TRUE(kept) << c.name << ": " << kept.error().message;
        EXPECT_EQ(*kept, c.kept) << c.name;
        // In the equal case both files are 10 bytes and the result stays, so only a strictly
        // larger result gives way.
        EXPECT_EQ(Contents(resultPath), c.kept ? source : c.result) << c.name;
        EXPECT_EQ(fs::last_write_time(resultPath) == sourceTime, c.sourceTime) << c.name;
    }
    // A source that went away is a failure, not a silent success.
    const auto gone = ApplyResultPolicy((dir.path() / "result.bin").string(), (dir.path() / "gone").string(),
                                        ResultPolicy{true, true});
    // Both flags are set, so the missing source has to be read, and that gives an error instead of
    // true or false.
    EXPECT_FALSE(gone);
}

}  // namespace
