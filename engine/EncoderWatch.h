#pragma once

#include <chrono>
#include <optional>

// How long a video encoder may go without showing progress, and how long it is given to end.
struct EncoderLimits {
    // An encoder that shows no progress for this long is taken as stuck (a hung disk, a wedged encoder,
    // an input that never delivers) and ended.
    std::chrono::milliseconds stall = std::chrono::seconds(120);
    // An encoder asked to end is killed when it has not ended this much later (a stopped process or one
    // blocked in a read does not act on SIGTERM); one that has closed its output but not exited this
    // much later is ended.
    std::chrono::milliseconds exitGrace = std::chrono::seconds(10);
};

// Decides, from the times the encoder showed progress, when a running encoder is to be ended: asked to
// end (SIGTERM) once it has shown no progress for the stall limit, and killed when it has not ended the
// grace time after it was asked to, whether by this watch or by a stop of its run.
class EncoderWatch {
  public:
    using TimePoint = std::chrono::steady_clock::time_point;
    enum class Action { None, Terminate, Kill };

    EncoderWatch(const EncoderLimits& limits, TimePoint start) : limits_(limits), lastMove_(start) {}

    // The encoder showed progress.
    void Moved(TimePoint now) { lastMove_ = now; }
    // What to do with the encoder now; stopped: its run was stopped, which has already asked it to end.
    Action Check(TimePoint now, bool stopped);
    // The encoder was asked to end because it had shown no progress.
    bool Stalled() const { return stalled_; }

  private:
    EncoderLimits limits_;
    TimePoint lastMove_;
    std::optional<TimePoint> endAsked_;
    bool stalled_ = false;
    bool killed_ = false;
};
