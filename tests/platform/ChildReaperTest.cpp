#include "platform/ChildReaper.h"

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <thread>

#include <gtest/gtest.h>

namespace {

using namespace std::chrono_literals;

// A child that ends at once, or one that waits until it is killed.
pid_t StartChild(bool endAtOnce) {
    const pid_t pid = fork();
    if (pid == 0) {
        if (!endAtOnce) {
            pause();
        }
        _exit(0);
    }
    return pid;
}

// A zombie still answers kill(pid, 0); only a reaped child is gone.
bool GoneWithin(pid_t pid, std::chrono::seconds limit) {
    const auto end = std::chrono::steady_clock::now() + limit;
    while (std::chrono::steady_clock::now() < end) {
        if (kill(pid, 0) != 0 && errno == ESRCH) {
            return true;
        }
        std::this_thread::sleep_for(20ms);
    }
    return false;
}

TEST(ChildReaper, ReapsChildrenThatEnded) {
    platform::ChildReaper reaper;
    const pid_t first = StartChild(true);
    const pid_t second = StartChild(true);
    ASSERT_GT(first, 0);
    ASSERT_GT(second, 0);
    reaper.Watch(first);
    reaper.Watch(second);
    EXPECT_TRUE(GoneWithin(first, 10s));
    EXPECT_TRUE(GoneWithin(second, 10s));
}

TEST(ChildReaper, GoesWithoutWaitingForARunningChild) {
    const pid_t pid = StartChild(false);
    ASSERT_GT(pid, 0);
    {
        platform::ChildReaper reaper;
        reaper.Watch(pid);
    }
    // The child was left running and unreaped: this test can still end and reap it.
    ASSERT_EQ(kill(pid, SIGKILL), 0);
    int status = 0;
    EXPECT_EQ(waitpid(pid, &status, 0), pid);
}

}  // namespace
