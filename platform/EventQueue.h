#pragma once

#include <chrono>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <optional>

#include "platform/EventReceiver.h"

// A receiver for a thread without a window (the command-line front end, tests, the main window's
// mailbox): posted events wait in a queue until the owning thread takes them, in the order they came.
template <class Event>
class EventQueue : public EventReceiver<Event> {
  public:
    void PostEvent(Event event) override {
        {
            std::lock_guard lock(lock_);
            events_.push_back(std::move(event));
        }
        posted_.notify_one();
    }

    // The oldest event, waiting as long as it takes.
    Event Take() {
        std::unique_lock lock(lock_);
        posted_.wait(lock, [this] { return !events_.empty(); });
        return PopLocked();
    }

    // The oldest event, waiting at most timeout; nullopt when none came.
    std::optional<Event> TakeFor(std::chrono::milliseconds timeout) {
        std::unique_lock lock(lock_);
        if (!posted_.wait_for(lock, timeout, [this] { return !events_.empty(); })) {
            return std::nullopt;
        }
        return PopLocked();
    }

    // The oldest event without waiting; nullopt when none waits.
    std::optional<Event> TryTake() {
        std::lock_guard lock(lock_);
        if (events_.empty()) {
            return std::nullopt;
        }
        return PopLocked();
    }

  private:
    Event PopLocked() {
        Event event = std::move(events_.front());
        events_.pop_front();
        return event;
    }

    std::mutex lock_;
    std::condition_variable posted_;
    std::deque<Event> events_;
};
