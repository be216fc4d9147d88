/*
 * Turns a finished job's result message into what its row shows and frees the job's running place.
 * The result counts as written only if its output file can still be sized on disk; then the saving
 * against the source's recorded size is worked out, otherwise a failed row carries the plain
 * reason and the detail.
 */
#include "engine/ImageJobFinish.h"

#include <cstdio>
#include <filesystem>
#include <system_error>

#include "engine/FormatFileSize.h"
#include "engine/ImageFailure.h"
#include "platform/Log.h"

namespace {

constexpr uint32_t kGrewColour = 0xFFFF0000;
constexpr uint32_t kSavedColour = 0xFF10C00B;

// A failure to read the size, such as a file removed after the job wrote it, is treated as no
// output.
std::optional<int64_t> WrittenSize(const ImageJobResult& record) {
    if (!record.written || record.outputPath.empty()) {
        return std::nullopt;
    }
    std::error_code error;
    const auto size = std::filesystem::file_size(record.outputPath, error);
    if (error) {
        return std::nullopt;
    }
    return static_cast<int64_t>(size);
}

ImageRowResult FailedRow(int32_t taskId, std::string error, std::string detail) {
    ImageRowResult row;
    row.taskId = taskId;
    row.error = std::move(error);
    row.detail = std::move(detail);
    row.failed = true;
    row.progressText = "压缩失败";
    row.compressButtonEnabled = true;
    return row;
}

ImageRowResult WrittenRow(int32_t taskId, int64_t sourceSize, int64_t resultSize, bool kept) {
    ImageRowResult row;
    row.taskId = taskId;
    row.kept = kept;
    row.progressText = kept ? "已保留原文件" : "完成";
    row.compressButtonText = "压缩完成";
    row.resultSize = resultSize;
    // An empty source has nothing to save; avoid dividing by zero.
    row.savingPercent =
        sourceSize > 0 ? static_cast<float>(sourceSize - resultSize) / static_cast<float>(sourceSize) * 100.0f
                       : 0.0f;
    row.resultSizeText = FormatFileSize(resultSize);
    char saving[64];
    // %.2f rounds to two places: a 200000-byte source and a 150000-byte result give 50000 / 200000
    // * 100 = 25.00%.
    std::snprintf(saving, sizeof saving, "%.2f%%", row.savingPercent);
    row.savingText = saving;
    // A result larger than the source gives a negative saving and the grew colour; an equal size
    // gives 0.00% and the saved colour.
    row.savingColour = row.savingPercent < 0.0f ? kGrewColour : kSavedColour;
    return row;
}

}  // namespace

std::optional<ImageRowResult> HandleImageJobResult(ImageQueue& queue, const ImageJobResult& record) {
    const int32_t taskId = record.taskId;
    // A result for a task with no running job, such as one whose job was already finished, is
    // dropped without touching the queue.
    if (!queue.HasImageJob(taskId)) {
        return std::nullopt;
    }
    const std::optional<int64_t> resultSize = WrittenSize(record);
    const std::optional<FileEntry> source = queue.FindFile(taskId);
    ImageRowResult row;
    if (resultSize && source) {
        platform::LogInfo("srcFile.fileSize: %lld\nfileSize: %lld\n",
                          static_cast<long long>(source->fileSize), static_cast<long long>(*resultSize));
        row = WrittenRow(taskId, source->fileSize, *resultSize, record.kept);
        platform::LogInfo("percent: %f\n", row.savingPercent);
    } else {
        row = record.written ? FailedRow(taskId, PlainImageFailure(ImageFailure::Missing), record.outputPath)
                             : FailedRow(taskId, record.error, record.detail);
    }
    queue.FinishImageJob(taskId);
    return row;
}
