/*
 * Tells files apart by extension, using two fixed lists that hold each extension in lower and in
 * upper case. MatchesExtensionForm compares exactly, so a mixed-case name such as "Clip.Mp4"
 * matches neither list there. MediaKindOfName lowercases the last path part before it compares.
 */
#include "engine/MediaKinds.h"

#include <algorithm>
#include <cctype>

namespace {

// Longest extension that is compared; longer ones match nothing.
constexpr size_t kMaxExtensionLength = 19;

// Only all-lower and all-upper forms are listed; mixed case is reached only through
// MediaKindOfName's lowercasing.
const std::vector<std::string> kVideoForms = {
    "mp4",  "MP4",  "flv",  "FLV",  "wmv", "WMV", "avi",  "AVI",  "mov",  "MOV",  "mkv",  "MKV",
    "m4v",  "M4V",  "f4v",  "F4V",  "ts",  "TS",  "mts",  "MTS",  "rm",   "RM",   "rmvb", "RMVB",
    "m3u8", "M3U8", "webm", "WEBM", "mpg", "MPG", "mpeg", "MPEG", "asf",  "ASF",  "dat",  "DAT",
    "3gp",  "3GP",  "3g2",  "3G2",  "vob", "VOB", "ogv",  "OGV",  "divx", "DIVX", "mxf",  "MXF",
};

// ".jpeg" and ".jpe" are the same JPEG pictures as ".jpg"; ".heic" and ".heif" are phones' photos.
const std::vector<std::string> kImageForms = {"bmp",  "BMP",  "jpg",  "JPG",  "jpeg", "JPEG", "jpe",
                                              "JPE",  "png",  "PNG",  "gif",  "GIF",  "webp", "WEBP",
                                              "avif", "AVIF", "heic", "HEIC", "heif", "HEIF"};

std::string LowerCase(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

}  // namespace

const std::vector<std::string>& VideoExtensionForms() {
    return kVideoForms;
}

const std::vector<std::string>& ImageExtensionForms() {
    return kImageForms;
}

bool MatchesExtensionForm(const std::string& name, const std::vector<std::string>& forms) {
    const size_t dot = name.rfind('.');
    if (dot == std::string::npos) {
        return false;
    }
    // The text after the last dot: "archive.tar.gz" gives "gz", and "name." gives an empty text,
    // which matches no form.
    const std::string extension = name.substr(dot + 1);
    if (extension.size() > kMaxExtensionLength) {
        return false;
    }
    return std::find(forms.begin(), forms.end(), extension) != forms.end();
}

MediaKind MediaKindOfName(const std::string& name) {
    const size_t slash = name.rfind('/');
    // Only the part after the last "/" is used, so a dot in a folder name is never read as an
    // extension.
    const std::string lower = LowerCase(slash == std::string::npos ? name : name.substr(slash + 1));
    // Images are tried before videos; the two lists share no extension, so this order does not
    // change the result.
    if (MatchesExtensionForm(lower, kImageForms)) {
        return MediaKind::Image;
    }
    if (MatchesExtensionForm(lower, kVideoForms)) {
        return MediaKind::Video;
    }
    return MediaKind::Unsupported;
}
