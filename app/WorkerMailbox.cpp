#include "app/WorkerMailbox.h"

#include "engine/ImageMessages.h"
#include "engine/VideoMessages.h"

WorkerMailbox::WorkerMailbox(MessageReceiver& window, uint32_t wakeMessage)
    : window_(window), wakeMessage_(wakeMessage) {}

WorkerMailbox::~WorkerMailbox() {
    for (const PostedMessage& posted : messages_) {
        FreeJobMessageRecord(posted);
    }
}

void WorkerMailbox::PostMessage(uint32_t message, uintptr_t wParam, intptr_t lParam) {
    {
        std::lock_guard lock(lock_);
        messages_.push_back({message, wParam, lParam});
    }
    window_.PostMessage(wakeMessage_, 0, 0);
}

std::optional<PostedMessage> WorkerMailbox::Take() {
    std::lock_guard lock(lock_);
    if (messages_.empty()) {
        return std::nullopt;
    }
    const PostedMessage posted = messages_.front();
    messages_.pop_front();
    return posted;
}

void FreeJobMessageRecord(const PostedMessage& posted) {
    switch (posted.message) {
        case kVideoProgressMessage:
            delete reinterpret_cast<ProgressRecord*>(posted.wParam);
            break;
        case kVideoFinishedMessage:
            delete reinterpret_cast<VideoFinishedRecord*>(posted.wParam);
            break;
        case kVideoFailedMessage:
            delete reinterpret_cast<VideoFailedRecord*>(posted.wParam);
            break;
        case kImageJobResultMessage:
            delete reinterpret_cast<ImageJobResult*>(posted.wParam);
            break;
        default:
            break;
    }
}
