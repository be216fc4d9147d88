#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>

// Pictures the image tests compress, made with the image library itself.

// A picture with thousands of colours (smooth gradients in three directions), written in the format
// the file name's extension gives.
void MakePhoto(const std::filesystem::path& path, size_t width, size_t height);

// An animated GIF of `frames` frames: frame i is (60 + 4i) x (40 + 2i) pixels, in a colour of its own,
// with a delay of i + 1 hundredths of a second, so each frame can be told by its delay and its size.
void MakeAnimatedGif(const std::filesystem::path& path, size_t frames);

// A 40 x 20 picture, red on its left half and blue on its right, whose EXIF block says to show it turned
// by `orientation` (1..8, as cameras write it): a JPEG with the block in its APP1 segment, or with
// `png` a PNG with it in an eXIf chunk.
void MakePictureWithOrientation(const std::filesystem::path& path, uint16_t orientation, bool png = false);

// The EXIF block of one orientation entry, TIFF header first, little-endian or big-endian.
std::string ExifOrientationBlock(uint16_t orientation, bool bigEndian = false);

// A valid 24-bit BMP header and pixels, 20000 pixels wide: wider than the library's policy allows.
void WriteOversizedBmp(const std::filesystem::path& path);

// Cuts a file down to half its size.
void TruncateToHalf(const std::filesystem::path& path);
