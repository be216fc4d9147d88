#include "platform/BackgroundThreads.h"

#include <utility>

BackgroundThreads::~BackgroundThreads() {
    StopAll();
}

void BackgroundThreads::Start(std::function<void(std::stop_token)> work) {
    std::lock_guard guard(lock_);
    // A finished thread only needs its join, which returns at once.
    threads_.remove_if([](const Entry& entry) { return entry.done->load(); });
    Entry& entry = threads_.emplace_back();
    entry.thread = std::jthread([work = std::move(work), done = entry.done](std::stop_token stop) {
        work(stop);
        done->store(true);
    });
}

void BackgroundThreads::StopAll() {
    std::list<Entry> running;
    {
        std::lock_guard guard(lock_);
        running.swap(threads_);
    }
    for (Entry& entry : running) {
        entry.thread.request_stop();
    }
    // Each thread is joined as its entry goes.
}
