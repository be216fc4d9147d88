/*
 * Turns an indexed picture back into RGBA by appending each index's four palette bytes in pixel
 * order; an index past the palette's end makes at() throw std::out_of_range.
 */
#include "engine/RgbaPicture.h"

RgbaPicture ExpandIndexed(const IndexedPicture& picture) {
    RgbaPicture rgba;
    rgba.width = picture.width;
    rgba.height = picture.height;
    rgba.pixels.reserve(picture.indices.size() * 4);
    for (const uint8_t index : picture.indices) {
        const PaletteColour& colour = picture.palette.at(index);
        rgba.pixels.insert(rgba.pixels.end(), colour.begin(), colour.end());
    }
    return rgba;
}
