#pragma once

#include <cstdint>
#include <deque>
#include <mutex>
#include <optional>

#include "platform/MessageReceiver.h"
#include "platform/QueuedMessageReceiver.h"

// The receiver the job threads post to. Messages wait here, records and all, and the window is only
// woken (with wakeMessage) to take them on its own thread. Whatever is still here when the mailbox goes
// away (posted while the window was closing) has its record freed, so a job that ends during shutdown
// leaks nothing.
class WorkerMailbox : public MessageReceiver {
  public:
    WorkerMailbox(MessageReceiver& window, uint32_t wakeMessage);
    ~WorkerMailbox() override;
    WorkerMailbox(const WorkerMailbox&) = delete;
    WorkerMailbox& operator=(const WorkerMailbox&) = delete;

    void PostMessage(uint32_t message, uintptr_t wParam, intptr_t lParam) override;
    // The oldest waiting message; nullopt when none waits.
    std::optional<PostedMessage> Take();

  private:
    MessageReceiver& window_;
    const uint32_t wakeMessage_;
    std::mutex lock_;
    std::deque<PostedMessage> messages_;
};

// Frees the record a job thread's message carries (the video and image messages); nothing for the
// others.
void FreeJobMessageRecord(const PostedMessage& posted);
