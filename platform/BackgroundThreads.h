#pragma once

#include <atomic>
#include <functional>
#include <list>
#include <memory>
#include <mutex>
#include <stop_token>
#include <thread>

// The owner of short-lived background threads (an update check, a request): each runs a piece of work
// that is given a stop token and returns when asked to stop. When the owner goes it asks every thread
// to stop and joins it, so no thread outlives what it uses.
class BackgroundThreads {
  public:
    BackgroundThreads() = default;
    ~BackgroundThreads();
    BackgroundThreads(const BackgroundThreads&) = delete;
    BackgroundThreads& operator=(const BackgroundThreads&) = delete;

    // Runs work on a thread of its own. Threads that have finished are joined here first.
    void Start(std::function<void(std::stop_token)> work);
    // Asks every thread to stop and waits for them all.
    void StopAll();

  private:
    struct Entry {
        std::shared_ptr<std::atomic<bool>> done = std::make_shared<std::atomic<bool>>(false);
        std::jthread thread;
    };

    std::mutex lock_;
    std::list<Entry> threads_;
};
