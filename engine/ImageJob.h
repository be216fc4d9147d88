#pragma once

#include <cstdint>
#include <stop_token>
#include <string>

#include "engine/ResultPolicy.h"
#include "settings/SettingChoices.h"

// The parameters of one image compression, fixed when the dispatcher takes the job: the settings in
// force at that moment, not those of the moment the job was queued.
struct ImageJob {
    std::string sourcePath;  // filePath of the job's FileEntry
    std::string outputDir;   // where the result is written
    CompressLevel compressType = CompressLevel::General;
    ImageFormat imageType = ImageFormat::Original;  // keep the source format, or convert
    int32_t taskId = 0;
    std::string tempDir;       // holds the intermediate PNG of the BMP method
    int32_t ratioIndex = 0;    // 0 keep the size, 1..5 shrink to 90 %..50 % of the width
    int32_t customSizeOn = 0;  // non-zero: fit into boxWidth x boxHeight when both are non-zero
    int32_t boxWidth = 0;
    int32_t boxHeight = 0;
    int32_t frameDropOn = 0;     // GIF only
    int32_t frameDropIndex = 0;  // 0..4, see KeepsGifFrame
    std::stop_token stop;        // asks a running job to give up (the program quits or the batch stops)
    ResultPolicy resultPolicy;   // a larger result gives way to the source; the source's dates
};
