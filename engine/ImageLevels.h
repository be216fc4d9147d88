#pragma once

#include <cstdint>
#include <optional>

#include "settings/SettingChoices.h"

// What each compression level does to an image.

// JPEG quality: 80, 65, 55.
std::optional<int> JpegQualityForLevel(CompressLevel level);

// Colour count of the PNG and BMP methods: 256, 220, 200.
std::optional<int> ColourCountForLevel(CompressLevel level);

// GIF colour fuzz as a share of the full 16-bit colour range: 4 %, 8 %, 12 % of 65535.
float GifColourFuzzForLevel(CompressLevel level);
