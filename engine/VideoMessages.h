#pragma once

// The events the video engine posts to its receiver (the main window, the command-line front end,
// tests), one record each, posted by value as part of an EngineEvent. Each record keeps the number of
// the window message it stands for.
//
// Within one job the receiver sees, in this order:
//   VideoJobTaken                         the worker took the job from the waiting list
//   ProgressRecord ...                    zero or more, at most one a second
//   VideoFinishedRecord or VideoFailedRecord, exactly one
// After the last one the receiver measures the result (MeasureVideoResult) and must call
// VideoQueue::FinishVideoJob(taskId): only then does the worker start the next job.

#include <cstdint>
#include <string>

// The row shows ProgressPercent(record) when it has one (the duration may be unknown).
inline constexpr uint32_t kVideoProgressMessage = 1284;

// The encoder exited with status 0 without reporting a failure or a write error, its output opens as
// media with a duration, and the output has its final name (the queue's output path of the job).
inline constexpr uint32_t kVideoFinishedMessage = 1285;

// The encoder reported failure, exited with a non-zero status, could not write its output or could not
// be started at all, its output did not open, or the job was stopped. Nothing of the run is left in the
// output folder. The row leaves its compressing display and shows its failure display.
inline constexpr uint32_t kVideoFailedMessage = 1286;

// The worker took the job: the row shows "progress-container", "progress-label" and "progress-slider",
// hides "errorLabel", and "compressBtn" is disabled with the text "压缩中". Posted so that these row
// changes happen on the receiver's thread, not the worker's.
inline constexpr uint32_t kVideoJobTakenMessage = 1287;

struct VideoJobTaken {
    static constexpr uint32_t kMessage = kVideoJobTakenMessage;
    int32_t taskId = 0;
};

// Progress of one encoder run. Times in milliseconds; durationMs is 0 while the duration is unknown.
struct ProgressRecord {
    static constexpr uint32_t kMessage = kVideoProgressMessage;
    int32_t taskId = 0;
    int64_t durationMs = 0;
    int64_t timeMs = 0;
};

struct VideoFinishedRecord {
    static constexpr uint32_t kMessage = kVideoFinishedMessage;
    int32_t taskId = 0;
    ProgressRecord progress;  // the last progress of the run
    // Plain words on a result to look at, for the row's tooltip: the output is much shorter than the
    // source (a truncated source). Empty when there is nothing to say.
    std::string warning;
    bool kept = false;  // the result was larger than the source and gave way to a copy of it
};

enum class VideoFailure : int32_t {
    EncoderReported,    // the encoder printed "Conversion failed"
    EncoderExited,      // the exit status was not 0 (the encoder crashed or was killed)
    EncoderNotStarted,  // no encoder found, or the process or its pipe could not be made
    SourceMissing,      // the job has no file entry
    WriteFailed,        // the encoder printed a write error, or the output file could not be made or named
    OutputInvalid,      // the encoder ended well but its output does not open as media with a duration
    Stopped,            // the worker was stopped during the run
    CodecUnfit,         // the chosen codec cannot encode this video (the detail says why, in plain words)
    EncoderStalled,     // the encoder showed no progress for too long, or did not exit, and was ended
};

struct VideoFailedRecord {
    static constexpr uint32_t kMessage = kVideoFailedMessage;
    int32_t taskId = 0;
    VideoFailure reason = VideoFailure::EncoderReported;
    std::string detail;   // the encoder's most specific error line, or what could not start, for the log
    std::string message;  // what is wrong in plain words, for the row's tooltip and the front end's error
};
