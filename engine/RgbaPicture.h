#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

// A picture as 8-bit red, green, blue and alpha, row after row.
struct RgbaPicture {
    size_t width = 0;
    size_t height = 0;
    std::vector<uint8_t> pixels;  // 4 bytes a pixel
};

using PaletteColour = std::array<uint8_t, 4>;  // red, green, blue, alpha

// A picture of at most 256 colours: one palette index a pixel.
struct IndexedPicture {
    size_t width = 0;
    size_t height = 0;
    std::vector<PaletteColour> palette;
    std::vector<uint8_t> indices;
    bool dithered = false;
};

// The picture the indices and the palette stand for.
RgbaPicture ExpandIndexed(const IndexedPicture& picture);
