#include "engine/ImageContent.h"

ImageContent DetectImageContent(std::string_view bytes) {
    if (bytes.starts_with("\xFF\xD8\xFF")) {
        return ImageContent::Jpeg;
    }
    if (bytes.starts_with("\x89PNG\r\n\x1A\n")) {
        return ImageContent::Png;
    }
    if (bytes.starts_with("GIF87a") || bytes.starts_with("GIF89a")) {
        return ImageContent::Gif;
    }
    if (bytes.starts_with("BM")) {
        return ImageContent::Bmp;
    }
    return ImageContent::Unknown;
}
