#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "engine/EncoderOutputParser.h"
#include "engine/EngineEvents.h"

// How an encoder run ended, as its output and its exit status tell.
struct EncoderRunEnd {
    std::optional<VideoFailure> failure;  // nullopt: the run succeeded
    std::string detail;                   // the encoder's most specific error line (with the status)
};

// Turns the diagnostic output of one encoder run into progress messages, at most one a second, and
// tells at the end whether the run succeeded. It never waits: progress that comes sooner than a second
// after the last one posted is dropped, not delayed. The end is not posted here: the worker checks the
// output first.
class EncoderOutputReader {
  public:
    using Clock = std::function<std::chrono::steady_clock::time_point()>;

    EncoderOutputReader(
        int32_t taskId, EngineEventReceiver& receiver,
        Clock clock = [] { return std::chrono::steady_clock::now(); });

    // One chunk as read from the pipe; an unfinished last line waits for the next chunk. True when the
    // chunk shows the encoder moving on: a line other than progress, or progress with another frame
    // count or time than the last (an encoder that is stuck may go on printing the same progress).
    bool Consume(std::string_view chunk);
    // The output ended and the encoder exited with exitStatus (0 = success). A run succeeded when the
    // status is 0 and the encoder printed neither the failure token nor a write error: it may print its
    // closing statistics and exit with 0 after failing to write its trailer.
    EncoderRunEnd Finish(int exitStatus);

    // The last progress of the run, with the duration the encoder announced (0 while unknown).
    const ProgressRecord& Progress() const { return progress_; }

  private:
    void Handle(EncoderOutputParse&& parse);
    void PostProgress(int64_t timeMs);
    // The encoder's most specific words on what went wrong: a write error, else an error naming its
    // cause, else one naming the failed step, else the last thing it said.
    const std::string& Diagnostic() const;

    EngineEventReceiver& receiver_;
    Clock clock_;
    ProgressRecord progress_;
    bool durationKnown_ = false;
    bool failureReported_ = false;
    bool progressPosted_ = false;
    std::chrono::steady_clock::time_point lastProgressPost_;
    std::string carried_;
    std::string progressMark_;
    std::string lastDiagnostic_;
    std::string lastError_;
    std::string genericError_;
    std::string writeError_;
};
