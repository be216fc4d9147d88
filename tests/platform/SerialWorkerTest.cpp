#include "platform/SerialWorker.h"

#include <chrono>
#include <condition_variable>
#include <latch>
#include <mutex>
#include <vector>

#include <gtest/gtest.h>

namespace {

// Work runs one piece at a time in the posted order; going away stops the running piece and drops
// what waits.
TEST(SerialWorker, RunsInOrderAndStopsTheRunningWorkWhenItGoes) {
    std::mutex lock;
    std::vector<int> ran;
    std::latch started(1);
    bool stoppedWhileRunning = false;
    {
        SerialWorker worker;
        for (int i = 0; i < 3; ++i) {
            worker.Post([&, i](std::stop_token) {
                std::lock_guard guard(lock);
                ran.push_back(i);
            });
        }
        worker.Post([&](std::stop_token stop) {
            started.count_down();
            std::mutex waitLock;
            std::condition_variable_any wake;
            std::unique_lock guard(waitLock);
            // Held until the owner goes; bounded so that a fault fails instead of hanging.
            stoppedWhileRunning =
                wake.wait_for(guard, stop, std::chrono::seconds(30), [] { return false; }) ||
                stop.stop_requested();
        });
        worker.Post([&](std::stop_token) {
            std::lock_guard guard(lock);
            ran.push_back(99);  // waits behind the held piece: dropped
        });
        started.wait();
    }
    EXPECT_TRUE(stoppedWhileRunning);
    EXPECT_EQ(ran, (std::vector<int>{0, 1, 2}));
}

}  // namespace
