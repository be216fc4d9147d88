/*
 * Checks that each function started on BackgroundThreads gets a stop token, and that leaving the
 * owner's block asks every thread to stop and waits for it. The counters are read only after that
 * block closes, so a count short of 3 or 5 means a thread was not stopped or not waited for.
 */
#include "platform/BackgroundThreads.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>

#include <gtest/gtest.h>

namespace {

TEST(BackgroundThreads, StoppingAsksEveryThreadAndWaitsForIt) {
    std::atomic<int> stopped{0};
    {
        BackgroundThreads threads;
        for (int i = 0; i < 3; ++i) {
            threads.Start([&stopped](std::stop_token stop) {
                std::mutex lock;
                std::condition_variable_any wake;
                std::unique_lock guard(lock);
                // The predicate never turns true, so only a stop request ends this wait; without
                // one the owner's destruction could not finish.
                wake.wait(guard, stop, [] { return false; });  // until asked to stop
                ++stopped;
            });
        }
    }
    EXPECT_EQ(stopped.load(), 3);
}

TEST(BackgroundThreads, FinishedWorkIsDoneWhenTheOwnerGoes) {
    std::atomic<int> finished{0};
    {
        BackgroundThreads threads;
        for (int i = 0; i < 5; ++i) {
            threads.Start([&finished](std::stop_token) { ++finished; });
        }
    }
    EXPECT_EQ(finished.load(), 5);
}

}  // namespace
