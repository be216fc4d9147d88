#include "platform/Process.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <fstream>
#include <string>
#include <vector>

#include "VideoTestSupport.h"
#include "engine/EncoderLocator.h"
#include "support/TempDir.h"

namespace {

// Everything the child writes, and its exit status.
std::pair<std::string, int> RunToEnd(platform::ChildProcess& process) {
    std::string output;
    char buffer[256];
    long count;
    while ((count = process.Read(buffer, sizeof buffer)) > 0) {
        output.append(buffer, static_cast<size_t>(count));
    }
    return {output, process.Wait()};
}

TEST(ChildProcessTest, EveryArgumentArrivesWhole) {
    const std::vector<std::string> names = {
        "a b.mp4", "it's \"quoted\".mp4", "$HOME`id`.mp4", "-rf.mp4", "视频 文件.mp4", "", "*;|&>x"};
    std::vector<std::string> arguments = {"/usr/bin/printf", "[%s]\n"};
    arguments.insert(arguments.end(), names.begin(), names.end());
    auto process = platform::ChildProcess::Start(arguments);
    ASSERT_TRUE(process);
    std::string expected;
    for (const auto& name : names) {
        expected += "[" + name + "]\n";
    }
    EXPECT_EQ(RunToEnd(*process), std::make_pair(expected, 0));
}

TEST(ChildProcessTest, OutputAndErrorShareOnePipeAndInputIsEmpty) {
    TempDir dir;
    WriteScript(dir / "tool", "echo out\necho err >&2\ncat\nexit 3\n");
    auto process = platform::ChildProcess::Start({(dir / "tool").string()});
    ASSERT_TRUE(process);
    EXPECT_EQ(RunToEnd(*process), std::make_pair(std::string("out\nerr\n"), 3));
}

TEST(ChildProcessTest, TerminatedChildEndsItsOutput) {
    auto process = platform::ChildProcess::Start({"/bin/sleep", "600"});
    ASSERT_TRUE(process);
    process->Terminate();
    EXPECT_EQ(RunToEnd(*process), std::make_pair(std::string(), 128 + 15));
}

// A stopped child does not act on SIGTERM and stays; Kill ends it all the same. Waiting with a limit
// gives up while it is there and gets its status once it has gone.
TEST(ChildProcessTest, KillEndsAChildThatIgnoresTerminate) {
    auto process = platform::ChildProcess::Start({"/bin/sleep", "600"});
    ASSERT_TRUE(process);
    ASSERT_EQ(kill(process->Pid(), SIGSTOP), 0);
    int status = 0;
    // Waits until it is stopped, without reaping it: a SIGTERM sent sooner would be acted on first.
    ASSERT_EQ(waitpid(process->Pid(), &status, WUNTRACED), process->Pid());
    ASSERT_TRUE(WIFSTOPPED(status));
    process->Terminate();
    EXPECT_FALSE(process->WaitForOutput(std::chrono::milliseconds(50))) << "it writes nothing";
    EXPECT_EQ(process->WaitFor(std::chrono::milliseconds(300)), std::nullopt);
    process->Kill();
    EXPECT_EQ(process->WaitFor(std::chrono::seconds(60)), 128 + SIGKILL);
}

// A file open in this process without close-on-exec (a download being written, say) stays out of the
// child, so the child can never keep it busy.
TEST(ChildProcessTest, ChildInheritsNoOtherDescriptor) {
    TempDir dir;
    const int fd = ::open((dir / "download.bin").c_str(), O_WRONLY | O_CREAT, 0700);
    ASSERT_GE(fd, 0);
    const std::string check = "[ -e /proc/self/fd/" + std::to_string(fd) + " ] && echo open || echo closed";
    auto process = platform::ChildProcess::Start({"/bin/sh", "-c", check});
    ASSERT_TRUE(process);
    EXPECT_EQ(RunToEnd(*process), std::make_pair(std::string("closed\n"), 0));
    ::close(fd);
}

TEST(ChildProcessTest, ProgramThatCannotRunIsAnError) {
    TempDir dir;
    std::ofstream(dir / "not-executable") << "#!/bin/sh\n";
    const std::pair<std::string, int> cases[] = {
        {(dir / "missing").string(), ENOENT},
        {(dir / "not-executable").string(), EACCES},
    };
    for (const auto& [program, code] : cases) {
        const auto process = platform::ChildProcess::Start({program});
        ASSERT_FALSE(process) << program;
        EXPECT_EQ(process.error().code, code) << program;
        EXPECT_NE(process.error().message.find(program), std::string::npos) << process.error().message;
    }
}

TEST(FindEncoderTest, FallsBackToPathAndElseFindsNone) {
    TempDir dir;
    std::filesystem::create_directory(dir / "empty");
    std::filesystem::create_directory(dir / "bin");
    std::ofstream(dir / "empty" / "ffmpeg") << "not executable";
    WriteScript(dir / "bin" / "ffmpeg", "exit 0\n");
    {
        ScopedEnv path("PATH", (dir / "empty").string() + ":" + (dir / "bin").string());
        EXPECT_EQ(FindEncoder(), (dir / "bin" / "ffmpeg").string());
    }
    ScopedEnv path("PATH", (dir / "empty").string());
    EXPECT_EQ(FindEncoder(), std::nullopt);
}

}  // namespace
