#pragma once

#include <cstdint>
#include <string>

#include "settings/SettingChoices.h"

// How a source file is compressed, chosen from its extension (any letter case) and the image type.
enum class ImageMethod { Jpeg, Png, Bmp, Gif, Webp, Avif, Heic, Unsupported };

struct ImageOutputPlan {
    ImageMethod method = ImageMethod::Unsupported;
    std::string fileName;   // the source's name without its folder
    std::string baseName;   // the file name up to its last "."
    std::string extension;  // of the result: the source's as written, or the new format's when converting
};

// ImageFormat::Jpg converts everything to JPEG (".jpg", unless the source already is a JPEG file, whose
// spelling is kept), Webp and Avif likewise to WebP (".webp") and AVIF (".avif"); otherwise .jpg, .png, .bmp,
// .gif, .webp, .avif and .heic/.heif keep their format and extension, and any other extension is unsupported.
ImageOutputPlan PlanImageOutput(const std::string& sourcePath, ImageFormat imageType);
