/*
 * Estimates the pixel memory a picture will need by reading only its headers and summing width
 * times height times eight bytes over every frame. A file that cannot be read, or whose content is
 * not recognised, estimates as 0 and so adds nothing to the budget.
 */
#include "engine/ImageMemoryEstimate.h"

#include <optional>

#include <Magick++.h>

#include "engine/FileBytes.h"
#include "engine/ImageContent.h"
#include "engine/MagickSetup.h"

namespace {

constexpr uint64_t kBytesPerPixel = 8;

const char* FormatOf(ImageContent content) {
    switch (content) {
        case ImageContent::Jpeg:
            return "JPEG";
        case ImageContent::Png:
            return "PNG";
        case ImageContent::Bmp:
            return "BMP";
        case ImageContent::Gif:
            return "GIF";
        case ImageContent::Webp:
            return "WEBP";
        case ImageContent::Heif:
            return "HEIC";
        case ImageContent::Unknown:
            break;
    }
    return nullptr;
}

}  // namespace

uint64_t EstimateImageMemory(const std::string& path) {
    std::string error;
    const std::optional<std::string> bytes = ReadFileBytes(path, error);
    // The detected content, not the file's name, picks the decoder; HEIC and AVIF content alike
    // are pinged with the HEIC decoder.
    const char* format = bytes ? FormatOf(DetectImageContent(*bytes)) : nullptr;
    if (format == nullptr) {
        return 0;
    }
    EnsureMagickInitialized();
    // Only the headers are read (the pixels are skipped), with the decoder the content announced.
    MagickCore::ImageInfo* info = MagickCore::AcquireImageInfo();
    MagickCore::ExceptionInfo* exception = MagickCore::AcquireExceptionInfo();
    MagickCore::CopyMagickString(info->magick, format, MaxTextExtent);
    MagickCore::CopyMagickString(info->filename, (std::string(format) + ":").c_str(), MaxTextExtent);
    // A failed ping leaves frames null and the loop adds nothing, so a damaged header estimates as
    // 0.
    MagickCore::Image* frames = MagickCore::PingBlob(info, bytes->data(), bytes->size(), exception);
    uint64_t total = 0;
    for (const MagickCore::Image* frame = frames; frame != nullptr; frame = frame->next) {
        // The product is taken in 64 bits: a 6000 x 4000 frame gives 6000 * 4000 * 8 = 192000000
        // bytes, and a GIF's frames add up.
        total += static_cast<uint64_t>(frame->columns) * frame->rows * kBytesPerPixel;
    }
    if (frames != nullptr) {
        MagickCore::DestroyImageList(frames);
    }
    MagickCore::DestroyExceptionInfo(exception);
    MagickCore::DestroyImageInfo(info);
    return total;
}
