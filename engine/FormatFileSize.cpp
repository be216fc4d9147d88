/*
 * Picks the unit against binary thresholds. Bytes and KB print as truncated integers, and M and G
 * print with two decimals.
 */
#include "engine/FormatFileSize.h"

#include <cinttypes>
#include <cstdio>

namespace {

constexpr int64_t kKiB = 1024;
constexpr int64_t kMiB = 1024 * kKiB;
constexpr int64_t kGiB = 1024 * kMiB;

std::string Print(const char* format, auto value) {
    // 64 characters is more than any of the four formats can produce for an int64 count.
    char text[64];
    std::snprintf(text, sizeof text, format, value);
    return text;
}

}  // namespace

std::string FormatFileSize(int64_t bytes) {
    if (bytes < kKiB) {
        return Print("%" PRId64 "B", bytes);
    }
    if (bytes < kMiB) {
        // Integer division truncates: 1535 bytes read 1KB.
        return Print("%" PRId64 "KB", bytes / kKiB);
    }
    // The fractional forms scale in single precision, so 1,073,741,823 bytes read 1024.00M.
    const float count = static_cast<float>(bytes);
    if (bytes < kGiB) {
        return Print("%.2fM", static_cast<double>(count * (1.0f / kMiB)));
    }
    return Print("%.2fG", static_cast<double>(count * (1.0f / kGiB)));
}
