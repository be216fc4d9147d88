#pragma once

#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <mutex>

// The image library's memory limit holds for the whole process, so image jobs share it: a job starts
// only while its estimate fits beside those of the jobs that run. One job larger than the limit starts
// when nothing else runs, and then runs alone. Taken head first by one thread, so a large job is not
// passed by smaller ones behind it.
class ImageMemoryBudget {
  public:
    // `limit` is asked on every admission (the library's limit can change while the program runs).
    explicit ImageMemoryBudget(std::function<uint64_t()> limit);

    // Blocks until `bytes` fit (or nothing runs), then counts them in; false once Stop was called.
    bool Acquire(uint64_t bytes);
    // Gives back what one Acquire took.
    void Release(uint64_t bytes);
    // Makes every Acquire return false from now on.
    void Stop();

  private:
    const std::function<uint64_t()> limit_;
    std::mutex lock_;
    std::condition_variable changed_;
    uint64_t inUse_ = 0;
    size_t holders_ = 0;
    bool stopping_ = false;
};
