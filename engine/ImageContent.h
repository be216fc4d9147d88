#pragma once

#include <string_view>

// The format a file's first bytes announce. Only these are handed to the image library, so a file of
// any other kind never reaches one of its other (less tried) decoders. Heif is the ISO media file of a
// still picture: HEIC (phones' photos) and AVIF alike.
enum class ImageContent { Jpeg, Png, Bmp, Gif, Webp, Heif, Unknown };

ImageContent DetectImageContent(std::string_view bytes);
