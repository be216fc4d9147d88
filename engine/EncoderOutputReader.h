#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "engine/EncoderOutputParser.h"
#include "engine/EngineEvents.h"

// Turns the diagnostic output of one encoder run into the events of the video engine: progress at
// most once a second, then exactly one finished or failed message, posted as soon as the encoder
// prints its token. It never waits: progress that comes sooner than a second after the last one posted
// is dropped, not delayed.
class EncoderOutputReader {
  public:
    using Clock = std::function<std::chrono::steady_clock::time_point()>;

    EncoderOutputReader(
        int32_t taskId, EngineEventReceiver& receiver,
        Clock clock = [] { return std::chrono::steady_clock::now(); });

    // One chunk as read from the pipe; an unfinished last line waits for the next chunk.
    void Consume(std::string_view chunk);
    // The output ended and the encoder exited with exitStatus (0 = success). When it printed neither
    // token the run still ends here: finished on status 0, failed otherwise.
    void Finish(int exitStatus);

    bool Ended() const { return ended_; }
    int64_t DurationMs() const { return progress_.durationMs; }

  private:
    void Handle(EncoderOutputParse&& parse);
    void PostProgress(int64_t timeMs);
    void PostFinished();
    void PostFailed(VideoFailure reason, std::string detail);
    // What the encoder said last about an error, else the last thing it said.
    const std::string& Diagnostic() const { return lastError_.empty() ? lastDiagnostic_ : lastError_; }

    EngineEventReceiver& receiver_;
    Clock clock_;
    ProgressRecord progress_;
    bool durationKnown_ = false;
    bool ended_ = false;
    bool progressPosted_ = false;
    std::chrono::steady_clock::time_point lastProgressPost_;
    std::string carried_;
    std::string lastDiagnostic_;
    std::string lastError_;
};
