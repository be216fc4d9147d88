#pragma once

#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "online/OnlineMessages.h"

// A stand-in installer: when started it leaves "<itself>.started" beside itself. The comment block makes
// the transfer take many pieces.
inline std::string StandInInstaller() {
    return "#!/bin/sh\n: > \"$0.started\"\nexit 0\n" + std::string(200000, '#') + "\n";
}

inline std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

// Waits, up to limit, for a file that a detached process is expected to create.
inline bool AppearsWithin(const std::filesystem::path& path, std::chrono::seconds limit) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (!std::filesystem::exists(path)) {
        if (std::chrono::steady_clock::now() > deadline) {
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return true;
}

// True when text is prefix followed by one or more decimal digits.
inline bool IsPrefixAndDigits(const std::string& text, const std::string& prefix) {
    return text.size() > prefix.size() && text.starts_with(prefix) &&
           text.find_first_not_of("0123456789", prefix.size()) == std::string::npos;
}

// Keeps the events posted to it.
class RecordingReceiver : public OnlineEventReceiver {
  public:
    void PostEvent(OnlineEvent event) override {
        std::lock_guard guard(lock_);
        events_.push_back(std::move(event));
        posted_.notify_all();
    }
    // True once count events have arrived, waiting at most limit.
    bool WaitFor(size_t count, std::chrono::seconds limit) {
        std::unique_lock guard(lock_);
        return posted_.wait_for(guard, limit, [&] { return events_.size() >= count; });
    }
    // The message numbers of the events, in the order they came.
    std::vector<uint32_t> messages() {
        std::lock_guard guard(lock_);
        std::vector<uint32_t> numbers;
        for (const OnlineEvent& event : events_) {
            numbers.push_back(MessageNumberOf(event));
        }
        return numbers;
    }
    std::vector<OnlineEvent> events() {
        std::lock_guard guard(lock_);
        return events_;
    }

  private:
    std::mutex lock_;
    std::condition_variable posted_;
    std::vector<OnlineEvent> events_;
};
