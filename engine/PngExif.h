#pragma once

#include <optional>
#include <string_view>

// The image library reads the EXIF orientation of a JPEG but not the eXIf chunk of a PNG, so a PNG's
// orientation is read here.

// The EXIF block (from its TIFF header on) of a PNG's eXIf chunk; nullopt when the PNG has none ahead
// of its pixel data, or is cut off before it.
std::optional<std::string_view> PngExifBlock(std::string_view png);

// The orientation (1..8) the first directory of an EXIF block gives; nullopt when it gives none or the
// block is malformed. A leading "Exif\0\0", as some programs write it, is passed over.
std::optional<int> ExifOrientation(std::string_view exif);
