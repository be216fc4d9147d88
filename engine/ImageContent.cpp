/*
 * Classifies a byte buffer by the signature at its start, testing the fixed-prefix formats first
 * and then an ISO media "ftyp" box whose brand must be in a fixed list; anything else is Unknown.
 */
#include "engine/ImageContent.h"

#include <array>

namespace {

// The brands of an ISO media file's "ftyp" box that mark a still picture (or a picture sequence).
constexpr std::array<std::string_view, 10> kPictureBrands = {"heic", "heix", "heim", "heis", "hevc",
                                                             "hevx", "mif1", "msf1", "avif", "avis"};

bool IsPictureMediaFile(std::string_view bytes) {
    // Fewer than 12 bytes cannot hold the box size, the "ftyp" tag and the brand, so short inputs
    // are never picture media files.
    if (bytes.size() < 12 || bytes.substr(4, 4) != "ftyp") {
        return false;
    }
    const std::string_view brand = bytes.substr(8, 4);
    for (const std::string_view picture : kPictureBrands) {
        if (brand == picture) {
            return true;
        }
    }
    return false;
}

}  // namespace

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
    // The size check keeps substr from throwing on a short RIFF file; "RIFF" alone is not enough,
    // so the form type at offset 8 decides.
    if (bytes.size() >= 12 && bytes.starts_with("RIFF") && bytes.substr(8, 4) == "WEBP") {
        return ImageContent::Webp;
    }
    if (IsPictureMediaFile(bytes)) {
        return ImageContent::Heif;
    }
    return ImageContent::Unknown;
}
