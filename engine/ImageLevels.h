#pragma once

#include <cstdint>
#include <optional>

// What each compression level (0 general, 1 deep, 2 limit) does to an image. An unknown level leaves
// the library's own default in place (nullopt) or, for the GIF colour fuzz, uses the general level's.

// JPEG quality: 80, 65, 55.
std::optional<int> JpegQualityForLevel(int32_t level);

// Colour count of the PNG and BMP methods: 256, 220, 200.
std::optional<int> ColourCountForLevel(int32_t level);

// GIF colour fuzz as a share of the full 16-bit colour range: 4 %, 8 %, 12 % of 65535.
float GifColourFuzzForLevel(int32_t level);
