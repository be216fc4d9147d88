#pragma once

#include <chrono>
#include <cstdint>
#include <optional>

#include "platform/EventQueue.h"
#include "platform/MessageReceiver.h"

struct PostedMessage {
    uint32_t message = 0;
    uintptr_t wParam = 0;
    intptr_t lParam = 0;
};

// A receiver of window messages for programs and tests without a window: posted messages wait in a
// queue until the owning thread takes them, in the order they were posted.
class QueuedMessageReceiver : public MessageReceiver {
  public:
    void PostMessage(uint32_t message, uintptr_t wParam, intptr_t lParam) override;

    // The oldest message, waiting as long as it takes.
    PostedMessage Take() { return messages_.Take(); }
    // The oldest message, waiting at most timeout; nullopt when none came.
    std::optional<PostedMessage> TakeFor(std::chrono::milliseconds timeout) {
        return messages_.TakeFor(timeout);
    }

  private:
    EventQueue<PostedMessage> messages_;
};
