/*
 * Splits a source path into file name, base name and extension, then picks the compression method
 * and the result's extension from the source format and the chosen image type. Letter case is
 * ignored when the extension is matched to a format, but the result keeps the source's spelling.
 */
#include "engine/ImageOutputPlan.h"

#include <algorithm>
#include <cctype>

namespace {

std::string LowerCase(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

ImageMethod MethodForExtension(const std::string& lowerExtension) {
    if (lowerExtension == "jpg" || lowerExtension == "jpeg" || lowerExtension == "jpe") {
        return ImageMethod::Jpeg;
    }
    if (lowerExtension == "png") {
        return ImageMethod::Png;
    }
    if (lowerExtension == "bmp") {
        return ImageMethod::Bmp;
    }
    if (lowerExtension == "gif") {
        return ImageMethod::Gif;
    }
    if (lowerExtension == "webp") {
        return ImageMethod::Webp;
    }
    if (lowerExtension == "avif") {
        return ImageMethod::Avif;
    }
    if (lowerExtension == "heic" || lowerExtension == "heif") {
        return ImageMethod::Heic;
    }
    return ImageMethod::Unsupported;
}

}  // namespace

ImageOutputPlan PlanImageOutput(const std::string& sourcePath, ImageFormat imageType) {
    // The folder part ends at the last '/'; a path without one is taken whole as the file name.
    const size_t slash = sourcePath.find_last_of('/');
    const std::string fileName = slash == std::string::npos ? sourcePath : sourcePath.substr(slash + 1);
    // The last dot splits the name: "a.b.PNG" gives base "a.b" and extension "PNG". With no dot
    // the extension is empty and the method is Unsupported.
    const size_t dot = fileName.find_last_of('.');
    ImageOutputPlan plan;
    plan.fileName = fileName;
    plan.baseName = dot == std::string::npos ? fileName : fileName.substr(0, dot);
    const std::string extension = dot == std::string::npos ? std::string() : fileName.substr(dot + 1);
    const ImageMethod sourceMethod = MethodForExtension(LowerCase(extension));
    // A conversion keeps the source's spelling of the extension when the source already has the format.
    const auto convertTo = [&](ImageMethod method, const char* newExtension) {
        plan.method = method;
        // For example, "x.JPEG" converted to Jpg keeps "JPEG", while "x.png" converted to Jpg gets
        // "jpg".
        plan.extension = sourceMethod == method ? extension : newExtension;
    };
    switch (imageType) {
        case ImageFormat::Jpg:
            convertTo(ImageMethod::Jpeg, "jpg");
            break;
        case ImageFormat::Webp:
            convertTo(ImageMethod::Webp, "webp");
            break;
        case ImageFormat::Avif:
            convertTo(ImageMethod::Avif, "avif");
            break;
        case ImageFormat::Original:
            // An unknown extension passes Unsupported on unchanged.
            plan.method = sourceMethod;
            plan.extension = extension;
            break;
    }
    return plan;
}
