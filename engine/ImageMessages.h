#pragma once

// The events the image queue posts to its receiver (the main window, the command-line front end or a
// test), one record each, posted by value as part of an EngineEvent. The numbers of the window
// messages they stand for continue the main window's table of custom messages (WM_USER is 1024).

#include <cstdint>
#include <string>

// Posted by an ImageWorker when its job has ended, written or failed. The receiver hands the record to
// HandleImageJobResult on its own thread, which also frees the job's running place (FinishImageJob).
inline constexpr uint32_t kImageJobResultMessage = 1126;  // WM_USER + 102

// Posted by the ImageDispatcher when it has taken a waiting job into the running list.
// The main window then shows the row's "progress-label" with "正在压缩" and sets the disabled
// "imageCompressBtn" to "压缩中"; the worker threads never touch the rows themselves.
inline constexpr uint32_t kImageJobTakenMessage = 1127;  // WM_USER + 103

struct ImageJobTaken {
    static constexpr uint32_t kMessage = kImageJobTakenMessage;
    int32_t taskId = 0;
};

struct ImageJobResult {
    static constexpr uint32_t kMessage = kImageJobResultMessage;
    int32_t taskId = 0;
    bool written = false;    // true: the result file is at outputPath
    std::string outputPath;  // UTF-8; empty when nothing was written
    std::string error;       // why the job failed, in plain words (PlainImageFailure); empty when written
    std::string detail;      // the library's own text on the failure, or ours, for the log
    bool kept = false;       // the result was larger than the source and gave way to a copy of it
};
