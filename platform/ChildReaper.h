#pragma once

#include <sys/types.h>

#include <condition_variable>
#include <mutex>
#include <stop_token>
#include <thread>
#include <vector>

namespace platform {

// Reaps children that run on their own (the statistics agent), so none is left as a zombie. Its thread
// starts with the first child and looks for ended children a few times a second. When the reaper goes
// it stops that thread without waiting for any child: one still running runs on, and is reaped by the
// system once this process has ended.
class ChildReaper {
  public:
    ChildReaper() = default;
    ~ChildReaper();
    ChildReaper(const ChildReaper&) = delete;
    ChildReaper& operator=(const ChildReaper&) = delete;

    // Any thread: pid is a child of this process that nobody else waits for.
    void Watch(pid_t pid);

  private:
    void Run(std::stop_token stop);
    // Reaps the children that have ended; the lock is held.
    void ReapEnded();

    std::mutex lock_;
    std::condition_variable_any watched_;
    std::vector<pid_t> children_;
    std::jthread thread_;
};

}  // namespace platform
