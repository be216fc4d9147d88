/*
 * Runs posted functions one at a time on a jthread: Post appends under the mutex and wakes the
 * thread, and Run waits with the thread's stop token, then pops work from the front.
 */
#include "platform/SerialWorker.h"

#include <utility>

SerialWorker::SerialWorker() : thread_([this](std::stop_token stop) { Run(stop); }) {}

SerialWorker::~SerialWorker() {
    // request_stop wakes the stop-token wait in Run; join then waits for any running work to
    // return.
    thread_.request_stop();
    thread_.join();
}

void SerialWorker::Post(std::function<void(std::stop_token)> work) {
    {
        std::lock_guard lock(lock_);
        work_.push_back(std::move(work));
    }
    // Notified after the lock is released, so the woken thread doesn't block at once on the mutex.
    wake_.notify_one();
}

void SerialWorker::Run(std::stop_token stop) {
    while (true) {
        std::function<void(std::stop_token)> work;
        {
            std::unique_lock lock(lock_);
            // Once asked to stop, waiting work is dropped even when there is some.
            if (!wake_.wait(lock, stop, [this] { return !work_.empty(); }) || stop.stop_requested()) {
                return;
            }
            work = std::move(work_.front());
            work_.pop_front();
        }
        // Work runs without the lock held, so Post from any thread, the work itself included,
        // doesn't deadlock.
        work(stop);
    }
}
