#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "engine/VideoResult.h"

// What a video row shows for a finished job: "s1Label" and "y1Label" with its text colour.
struct VideoResultText {
    std::string resultSize;  // FormatFileSize of the result
    std::string saving;      // "%.2f%%"
    uint32_t savingColor;    // alpha-red-green-blue: red below 0, green otherwise
};

inline constexpr uint32_t kSavingLossColor = 0xFFFF0000;
inline constexpr uint32_t kSavingGainColor = 0xFF10C00B;

VideoResultText MakeVideoResultText(const VideoResult& result);

// "progress-label" of a running job: "%d%%" when the duration is known, else empty (no made-up number).
std::string ProgressLabelText(std::optional<int> percent);

// The diagnostic lines of a finished job on the engine log: source size, result size and saving.
void LogVideoResult(const VideoResult& result);
