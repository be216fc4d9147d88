/*
 * Maps each compression level to the numbers the methods use; an unlisted level gives nullopt, or
 * the 4 % fuzz for GIF.
 */
#include "engine/ImageLevels.h"

std::optional<int> JpegQualityForLevel(CompressLevel level) {
    switch (level) {
        case CompressLevel::General:
            return 80;
        case CompressLevel::Deep:
            return 65;
        case CompressLevel::Limit:
            return 55;
    }
    return std::nullopt;
}

std::optional<int> ColourCountForLevel(CompressLevel level) {
    switch (level) {
        case CompressLevel::General:
            return 256;
        case CompressLevel::Deep:
            return 220;
        case CompressLevel::Limit:
            return 200;
    }
    return std::nullopt;
}

float GifColourFuzzForLevel(CompressLevel level) {
    float percent = 4.0f;
    if (level == CompressLevel::Deep) {
        percent = 8.0f;
    } else if (level == CompressLevel::Limit) {
        percent = 12.0f;
    }
    // For example, Deep gives 8 * 65535 / 100 = 5242.8, kept as a float and not rounded.
    return percent * 65535.0f / 100.0f;
}
