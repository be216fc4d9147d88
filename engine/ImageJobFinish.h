#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "engine/ImageMessages.h"
#include "engine/ImageQueue.h"

// What an image row shows once its job has ended.
struct ImageRowResult {
    int32_t taskId = 0;
    bool failed = false;
    std::string progressText;  // "progress-label": "完成" or "压缩失败"
    bool compressButtonEnabled = false;
    std::string compressButtonText;  // "imageCompressBtn": "压缩完成"; empty: back to its own text
    std::string resultSizeText;      // "s1Label": FormatFileSize of the result; empty on failure
    std::string savingText;          // "y1Label": "%.2f%%" of the saving; empty on failure
    uint32_t savingColour = 0;       // of "y1Label": 0xFFFF0000 when the result grew, else 0xFF10C00B
    int64_t resultSize = 0;
    float savingPercent = 0.0f;
    std::string error;   // why the job failed in plain words, for the row's tooltip; empty when written
    std::string detail;  // the image library's own words on the failure, for the log and the front end
};

// Handles an ImageJobResult on the receiver's thread: works out what the row shows and ends the job
// (FinishImageJob), so the next waiting job can start. A result whose file is missing counts as failed.
// nullopt when the task has no running job (nothing to show).
std::optional<ImageRowResult> HandleImageJobResult(ImageQueue& queue, const ImageJobResult& record);
