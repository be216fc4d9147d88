// TEMPORARY: stand-ins until the shared job records and output-path helpers reach main.
#include "engine/PendingShared.h"

#include <cstdio>
#include <filesystem>

// Strips everything from the last dot on, keeping the whole name when there is no dot. It then
// tries dir/base.ext, then base(2).ext, base(3).ext and so on until a name is free. For example,
// "clip.mov" with extension mp4 gives "clip.mp4", then "clip(2).mp4".
std::string MakeUniqueOutputPath(const std::string& outputDir, const std::string& fileName,
                                 const std::string& extension) {
    const std::string baseName = fileName.substr(0, fileName.find_last_of('.'));
    std::string candidate = outputDir + "/" + baseName + "." + extension;
    for (int n = 2; std::filesystem::exists(candidate); ++n) {
        candidate = outputDir + "/" + baseName + "(" + std::to_string(n) + ")." + extension;
    }
    return candidate;
}

// Below 1024 prints whole bytes, below 1 MiB whole KB (rounded down, so 1536 gives "1KB"), and
// above that two decimals of M or G, so 3145728 gives "3.00M".
std::string FormatFileSize(int64_t size) {
    char text[64];
    if (size < 1024) {
        std::snprintf(text, sizeof text, "%dB", static_cast<int>(size));
    } else if (size < 1024 * 1024) {
        std::snprintf(text, sizeof text, "%dKB", static_cast<int>(size / 1024));
    } else if (size < 1024LL * 1024 * 1024) {
        std::snprintf(text, sizeof text, "%.2fM", size / 1048576.0);
    } else {
        std::snprintf(text, sizeof text, "%.2fG", size / 1073741824.0);
    }
    return text;
}
