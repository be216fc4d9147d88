#include "engine/ImageLevels.h"

std::optional<int> JpegQualityForLevel(int32_t level) {
    switch (level) {
        case 0:
            return 80;
        case 1:
            return 65;
        case 2:
            return 55;
        default:
            return std::nullopt;
    }
}

std::optional<int> ColourCountForLevel(int32_t level) {
    switch (level) {
        case 0:
            return 256;
        case 1:
            return 220;
        case 2:
            return 200;
        default:
            return std::nullopt;
    }
}

float GifColourFuzzForLevel(int32_t level) {
    float percent = 4.0f;
    if (level == 1) {
        percent = 8.0f;
    } else if (level == 2) {
        percent = 12.0f;
    }
    return percent * 65535.0f / 100.0f;
}
