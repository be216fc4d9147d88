#pragma once

#include <atomic>
#include <cstdint>
#include <thread>

#include "platform/MessageReceiver.h"

// Posted by CliSignals to the run's receiver; wParam: the signal number (SIGINT or SIGTERM).
inline constexpr uint32_t kCliSignalMessage = 0x7F01;

// SIGINT and SIGTERM of a command-line run. They are blocked in every thread, so that neither can end
// the process half-way through a job, and taken by one watching thread, which posts kCliSignalMessage
// to the receiver: the run then stops its jobs, removes their partial outputs and reports.
class CliSignals {
  public:
    // Blocks the signals in the calling thread and every thread started after. Call before any thread
    // is started. Child processes start with no blocked signal.
    static void Block();

    explicit CliSignals(MessageReceiver& receiver);
    ~CliSignals();
    CliSignals(const CliSignals&) = delete;
    CliSignals& operator=(const CliSignals&) = delete;

    // The first signal taken; 0 while none came.
    int Received() const { return received_.load(); }

  private:
    void Watch();

    MessageReceiver& receiver_;
    std::atomic<int> received_{0};
    std::atomic<bool> closing_{false};
    std::thread thread_;
};
