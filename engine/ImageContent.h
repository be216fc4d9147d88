#pragma once

#include <string_view>

// The format a file's first bytes announce. Only these four are handed to the image library, so a
// file of any other kind never reaches one of its other (less tried) decoders.
enum class ImageContent { Jpeg, Png, Bmp, Gif, Unknown };

ImageContent DetectImageContent(std::string_view bytes);
