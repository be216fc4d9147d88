#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "engine/VideoMessages.h"
#include "engine/VideoQueue.h"

// What a finished video job achieved.
struct VideoResult {
    std::string outputPath;
    int64_t sourceSize = 0;
    int64_t resultSize = 0;
    double savingPercent = 0;  // negative when the result is larger than the source
};

// Measures the result of the finished job taskId: the file at its output path against the size of its
// source. nullopt when the job has no output path or no file is there, which counts as a failure.
std::optional<VideoResult> MeasureVideoResult(const VideoQueue& queue, int32_t taskId);

// (source - result) / source x 100; 0 for an empty source.
double SavingPercent(int64_t sourceSize, int64_t resultSize);

// The progress of a run in whole percent (0 to 100); nullopt while the duration is unknown.
std::optional<int> ProgressPercent(const ProgressRecord& progress);
