#pragma once

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <mutex>
#include <optional>

#include "platform/MessageReceiver.h"

struct PostedMessage {
    uint32_t message = 0;
    uintptr_t wParam = 0;
    intptr_t lParam = 0;
};

// A receiver for programs without a window (the command-line front end, tests): posted messages wait
// in a queue until the owning thread takes them, in the order they were posted.
class QueuedMessageReceiver : public MessageReceiver {
  public:
    void PostMessage(uint32_t message, uintptr_t wParam, intptr_t lParam) override;

    // The oldest message, waiting as long as it takes.
    PostedMessage Take();
    // The oldest message, waiting at most timeout; nullopt when none came.
    std::optional<PostedMessage> TakeFor(std::chrono::milliseconds timeout);

  private:
    std::mutex lock_;
    std::condition_variable posted_;
    std::deque<PostedMessage> messages_;
};
