#include "platform/ChildReaper.h"

#include <sys/wait.h>

#include <algorithm>
#include <chrono>

namespace platform {

namespace {

constexpr std::chrono::milliseconds kLookInterval{200};

}  // namespace

ChildReaper::~ChildReaper() {
    std::lock_guard guard(lock_);
    ReapEnded();
    // The thread is stopped and joined as thread_ goes; it wakes from its wait at once.
}

void ChildReaper::Watch(pid_t pid) {
    std::lock_guard guard(lock_);
    children_.push_back(pid);
    if (!thread_.joinable()) {
        thread_ = std::jthread([this](std::stop_token stop) { Run(stop); });
    }
    watched_.notify_all();
}

void ChildReaper::Run(std::stop_token stop) {
    std::unique_lock guard(lock_);
    while (!stop.stop_requested()) {
        if (!watched_.wait(guard, stop, [this] { return !children_.empty(); })) {
            return;
        }
        watched_.wait_for(guard, stop, kLookInterval, [] { return false; });
        ReapEnded();
    }
}

void ChildReaper::ReapEnded() {
    std::erase_if(children_, [](pid_t pid) {
        int status = 0;
        const pid_t result = waitpid(pid, &status, WNOHANG);
        return result == pid || result < 0;  // ended, or not (or no longer) a child to wait for
    });
}

}  // namespace platform
