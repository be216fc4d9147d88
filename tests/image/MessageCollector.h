#pragma once

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <mutex>
#include <optional>

#include "platform/MessageReceiver.h"

// A receiver that keeps every posted message until the test takes it, with a bounded wait.
class MessageCollector : public MessageReceiver {
  public:
    struct Message {
        uint32_t message;
        uintptr_t wParam;
        intptr_t lParam;
    };

    void PostMessage(uint32_t message, uintptr_t wParam, intptr_t lParam) override {
        {
            std::lock_guard lock(mutex_);
            messages_.push_back({message, wParam, lParam});
        }
        arrived_.notify_all();
    }

    // The oldest message not taken yet, waiting up to `limit` for one; nullopt when none came.
    std::optional<Message> Take(std::chrono::seconds limit = std::chrono::seconds(60)) {
        std::unique_lock lock(mutex_);
        if (!arrived_.wait_for(lock, limit, [&] { return !messages_.empty(); })) {
            return std::nullopt;
        }
        Message first = messages_.front();
        messages_.pop_front();
        return first;
    }

  private:
    std::mutex mutex_;
    std::condition_variable arrived_;
    std::deque<Message> messages_;
};
