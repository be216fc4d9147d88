#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <stop_token>
#include <thread>

// One thread that runs posted work in the order it was posted. Work is given a stop token and should
// return soon once it is set. The owner's destruction drops the work still waiting, asks the running
// work to stop and joins the thread.
class SerialWorker {
  public:
    SerialWorker();
    ~SerialWorker();
    SerialWorker(const SerialWorker&) = delete;
    SerialWorker& operator=(const SerialWorker&) = delete;

    void Post(std::function<void(std::stop_token)> work);

  private:
    void Run(std::stop_token stop);

    std::mutex lock_;
    std::condition_variable_any wake_;
    std::deque<std::function<void(std::stop_token)>> work_;
    std::jthread thread_;  // last: it starts once everything it uses exists
};
