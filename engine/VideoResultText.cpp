/*
 * Formats a measured result and a progress percent for a row's labels, and writes the result to
 * the engine log.
 */
#include "engine/VideoResultText.h"

#include <cinttypes>
#include <cstdio>

#include "engine/FormatFileSize.h"
#include "platform/Log.h"

VideoResultText MakeVideoResultText(const VideoResult& result) {
    char saving[32];
    // A saving of -20 gives "-20.00%" and the loss colour; exactly 0 counts as a gain.
    std::snprintf(saving, sizeof saving, "%.2f%%", result.savingPercent);
    return {FormatFileSize(result.resultSize), saving,
            result.savingPercent < 0 ? kSavingLossColor : kSavingGainColor};
}

std::string ProgressLabelText(std::optional<int> percent) {
    return percent ? std::to_string(*percent) + "%" : std::string();
}

void LogVideoResult(const VideoResult& result) {
    platform::LogInfo("srcFile.fileSize: %" PRId64 "\n", result.sourceSize);
    platform::LogInfo("fileSize: %" PRId64 "\n", result.resultSize);
    platform::LogInfo("percent: %f\n", result.savingPercent);
}
