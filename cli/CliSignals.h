#pragma once

#include <atomic>
#include <functional>
#include <thread>

// SIGINT and SIGTERM of a command-line run. They are blocked in every thread, so that neither can end
// the process half-way through a job, and taken by one watching thread, which hands the first one to
// `onSignal` (on the watching thread): the run then stops its jobs, removes their partial outputs and
// reports.
class CliSignals {
  public:
    // Blocks the signals in the calling thread and every thread started after. Call before any thread
    // is started. Child processes start with no blocked signal.
    static void Block();

    explicit CliSignals(std::function<void(int signal)> onSignal);
    ~CliSignals();
    CliSignals(const CliSignals&) = delete;
    CliSignals& operator=(const CliSignals&) = delete;

    // The first signal taken; 0 while none came.
    int Received() const { return received_.load(); }

  private:
    void Watch();

    const std::function<void(int)> onSignal_;
    std::atomic<int> received_{0};
    std::atomic<bool> closing_{false};
    std::thread thread_;
};
