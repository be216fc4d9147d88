/*
 * Counts bytes and holders under one mutex; Acquire waits on the condition variable that Release
 * and Stop wake.
 */
#include "engine/ImageMemoryBudget.h"

#include <utility>

ImageMemoryBudget::ImageMemoryBudget(std::function<uint64_t()> limit) : limit_(std::move(limit)) {}

bool ImageMemoryBudget::Acquire(uint64_t bytes) {
    std::unique_lock lock(lock_);
    // holders_ == 0 admits any size when nothing runs; the limit is asked again on each wake-up,
    // so limit 1000 with 600 in use admits 400 but not 401.
    changed_.wait(lock, [&] { return stopping_ || holders_ == 0 || inUse_ + bytes <= limit_(); });
    if (stopping_) {
        return false;
    }
    inUse_ += bytes;
    ++holders_;
    return true;
}

void ImageMemoryBudget::Release(uint64_t bytes) {
    {
        std::lock_guard lock(lock_);
        inUse_ -= bytes;
        --holders_;
    }
    changed_.notify_all();
}

void ImageMemoryBudget::Stop() {
    {
        std::lock_guard lock(lock_);
        stopping_ = true;
    }
    changed_.notify_all();
}
