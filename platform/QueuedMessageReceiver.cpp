#include "platform/QueuedMessageReceiver.h"

void QueuedMessageReceiver::PostMessage(uint32_t message, uintptr_t wParam, intptr_t lParam) {
    {
        std::lock_guard lock(lock_);
        messages_.push_back({message, wParam, lParam});
    }
    posted_.notify_one();
}

PostedMessage QueuedMessageReceiver::Take() {
    std::unique_lock lock(lock_);
    posted_.wait(lock, [this] { return !messages_.empty(); });
    const PostedMessage message = messages_.front();
    messages_.pop_front();
    return message;
}

std::optional<PostedMessage> QueuedMessageReceiver::TakeFor(std::chrono::milliseconds timeout) {
    std::unique_lock lock(lock_);
    if (!posted_.wait_for(lock, timeout, [this] { return !messages_.empty(); })) {
        return std::nullopt;
    }
    const PostedMessage message = messages_.front();
    messages_.pop_front();
    return message;
}
