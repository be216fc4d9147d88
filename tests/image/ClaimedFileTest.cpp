/*
 * Tests ClaimedFile, which calls a candidate generator for paths, claims the first name not
 * already present, and writes into it. A claimed file that is not kept is removed when the object
 * goes out of scope. A file moved with MoveToFreeName stays at its new name. A failed Claim
 * carries an errno code and a message, and leaves the object unable to write. Each test reads
 * files back only after the object's scope ends, so what happens at destruction is part of what is
 * checked.
 */
#include "engine/ClaimedFile.h"

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "support/TempDir.h"

namespace {

// Reads in binary mode so the comparison sees exactly the bytes that were written.
std::string ReadText(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Hands out the given names one after the other, then repeats the last.
class Candidates {
  public:
    explicit Candidates(std::vector<std::string> names) : names_(std::move(names)) {}
    // next_ grows on every call but the index is clamped to the last entry, so {taken, free}
    // yields taken, then free, then free again on each later call. The names list must not be
    // empty.
    std::string operator()() { return names_[std::min(next_++, names_.size() - 1)]; }

  private:
    std::vector<std::string> names_;
    size_t next_ = 0;
};

TEST(ClaimedFile, TakesTheFirstFreeNameAndNeverOverwrites) {
    TempDir dir;
    std::ofstream(dir / "a.jpg") << "earlier result";
    const std::string taken = (dir / "a.jpg").string();
    const std::string free = (dir / "a(1).jpg").string();
    {
        ClaimedFile file;
        ASSERT_TRUE(file.Claim(Candidates({taken, free})));
        EXPECT_EQ(file.path(), free);
        ASSERT_TRUE(file.WriteAll("new result"));
        file.Keep();
    }
    // The old content proves the taken name was never opened for writing.
    EXPECT_EQ(ReadText(taken), "earlier result");
    EXPECT_EQ(ReadText(free), "new result");
}

// A finished file moves from its partial name to the first free final name, passing a name taken
// meanwhile, and stays there.
TEST(ClaimedFile, MovesToTheFirstFreeNameWithoutReplacingAny) {
    TempDir dir;
    std::ofstream(dir / "a.mp4") << "earlier result";
    const std::string taken = (dir / "a.mp4").string();
    const std::string free = (dir / "a(2).mp4").string();
    {
        ClaimedFile file;
        // The content is written under the partial name first, and a final name is only sought
        // once it is complete.
        ASSERT_TRUE(file.Claim(Candidates({(dir / ".a.partial.mp4").string()})));
        ASSERT_TRUE(file.WriteAll("new result"));
        ASSERT_TRUE(file.MoveToFreeName(Candidates({taken, free})));
        EXPECT_EQ(file.path(), free);
    }
    EXPECT_EQ(ReadText(taken), "earlier result");
    EXPECT_EQ(ReadText(free), "new result");
    // After the move, no file remains under the partial name.
    EXPECT_FALSE(std::filesystem::exists(dir / ".a.partial.mp4"));
}

// Without Keep, leaving the scope removes the file even though WriteAll succeeded.
TEST(ClaimedFile, AFileNotKeptIsRemoved) {
    TempDir dir;
    const std::string name = (dir / "a.jpg").string();
    {
        ClaimedFile file;
        ASSERT_TRUE(file.Claim(Candidates({name})));
        ASSERT_TRUE(file.WriteAll("half"));
    }
    EXPECT_FALSE(std::filesystem::exists(name));
}

// Two failures are checked. A missing parent folder gives ENOENT. A single candidate that is
// already taken (Candidates keeps repeating it) gives EEXIST once the search gives up.
// rfind(message, 0) only checks that the message starts with the expected text.
TEST(ClaimedFile, FailuresCarryTheReason) {
    TempDir dir;
    std::ofstream(dir / "a.jpg") << "earlier result";
    struct Case {
        std::string name;
        int code;
        std::string message;
    };
    const Case cases[] = {
        {(dir / "missing" / "a.jpg").string(), ENOENT,
         "cannot create " + (dir / "missing" / "a.jpg").string()},
        {(dir / "a.jpg").string(), EEXIST, "no free file name near " + (dir / "a.jpg").string()},
    };
    for (const Case& row : cases) {
        ClaimedFile file;
        const Result<void> claimed = file.Claim(Candidates({row.name}));
        ASSERT_FALSE(claimed) << row.name;
        EXPECT_EQ(claimed.error().code, row.code) << row.name;
        EXPECT_EQ(claimed.error().message.rfind(row.message, 0), 0u) << claimed.error().message;
        // A failed claim leaves nothing to write to, so WriteAll must fail as well.
        EXPECT_FALSE(file.WriteAll("x")) << row.name;
    }
    EXPECT_EQ(ReadText(dir / "a.jpg"), "earlier result");
}

}  // namespace
