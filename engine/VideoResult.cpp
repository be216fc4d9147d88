/*
 * Turns a finished job's output file into sizes and a saving figure, and a progress record into a
 * whole percent; both functions guard against a zero or negative divisor.
 */
#include "engine/VideoResult.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

std::optional<VideoResult> MeasureVideoResult(const VideoQueue& queue, int32_t taskId) {
    const auto outputPath = queue.FindOutputPath(taskId);
    if (!outputPath) {
        return std::nullopt;
    }
    std::error_code error;
    // The error_code overloads do not throw; a missing path or a directory gives nullopt.
    if (!std::filesystem::is_regular_file(*outputPath, error)) {
        return std::nullopt;
    }
    const auto resultSize = std::filesystem::file_size(*outputPath, error);
    if (error) {
        return std::nullopt;
    }
    VideoResult result;
    result.outputPath = *outputPath;
    result.resultSize = static_cast<int64_t>(resultSize);
    // A job whose file entry is gone keeps sourceSize 0, which SavingPercent turns into 0.
    if (const auto file = queue.FindFile(taskId)) {
        result.sourceSize = file->fileSize;
    }
    result.savingPercent = SavingPercent(result.sourceSize, result.resultSize);
    return result;
}

double SavingPercent(int64_t sourceSize, int64_t resultSize) {
    if (sourceSize <= 0) {
        return 0;
    }
    // Source 1000 with result 250 gives 75; with result 1200 it gives -20.
    return static_cast<double>(sourceSize - resultSize) / static_cast<double>(sourceSize) * 100.0;
}

std::optional<int> ProgressPercent(const ProgressRecord& progress) {
    if (progress.durationMs <= 0) {
        return std::nullopt;
    }
    // Integer division truncates: 59999 of 120000 ms gives 49; the clamp keeps a time past the
    // duration at 100.
    const int64_t percent = progress.timeMs * 100 / progress.durationMs;
    return static_cast<int>(std::clamp<int64_t>(percent, 0, 100));
}
