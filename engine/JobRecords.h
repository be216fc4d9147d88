#pragma once

#include <cstdint>
#include <optional>
#include <string>

// One file added to the video or the image list.
struct FileEntry {
    std::string fileName;  // name without folder, shown in the row
    std::string filePath;  // full path of the source file
    int64_t fileSize = 0;  // bytes
};

// Per-file video parameters chosen in the parameter dialog, fourteen 32-bit integers in this order. The
// dialog posts a copy of it with message 1264; jobs without a record use the configuration.
struct ParamRecord {
    int32_t taskId = 0;
    int32_t compressType = 0;  // 0 general, 1 deep, 2 limit
    int32_t videoType = 0;     // 0 mp4, 1 flv, 2 mov, 3 mkv
    int32_t ratioIndex = 0;    // 0 keeps the source frame size
    int32_t width = 0;         // pixels, 0 keeps the source size
    int32_t height = 0;        // pixels, 0 keeps the source size
    int32_t channelIndex = 0;
    int32_t channel = 0;  // audio channels
    int32_t sampleRateIndex = 0;
    int32_t sampleRate = 0;  // Hz
    int32_t bitrateIndex = 0;
    int32_t bitrate = 0;  // bit/s
    int32_t codec = 0;    // VideoCodec: 0 H.264, 1 H.265, 2 AV1
    int32_t speed = 0;    // VideoSpeed: 0 fastest, 1 balanced, 2 smallest
};
static_assert(sizeof(ParamRecord) == 56, "the record is fourteen 32-bit integers");

// The entry of the file at path: its name, its full path and its current size; nullopt when the path is
// not a regular file whose size can be read.
std::optional<FileEntry> MakeFileEntry(const std::string& path);
