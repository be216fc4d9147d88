#pragma once

#include <chrono>
#include <stop_token>
#include <string>
#include <vector>

// How a child process run with a time limit ended.
struct TimedChildEnd {
    enum class Kind { Exited, TimedOut, Stopped, NotStarted } kind = Kind::NotStarted;
    int status = -1;     // the exit status when it exited
    std::string output;  // what it wrote on standard output and standard error, or why it did not start
};

// Runs arguments[0] with the arguments and collects its output. It is ended (SIGTERM) when the deadline
// passes or a stop is requested, whichever comes first, and killed when it has not ended two seconds
// later; one that does not exit two seconds after closing its output is ended the same way. It is always
// waited for before this returns.
TimedChildEnd RunChildUntil(const std::vector<std::string>& arguments,
                            std::chrono::steady_clock::time_point deadline, const std::stop_token& stop);
