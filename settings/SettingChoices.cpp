#include "settings/SettingChoices.h"

namespace {

constexpr ChoiceName<CompressLevel> kCompressLevels[] = {
    {CompressLevel::General, "general", "普通压缩"},
    {CompressLevel::Deep, "deep", "深度压缩"},
    {CompressLevel::Limit, "limit", "极限压缩"},
};

constexpr ChoiceName<VideoContainer> kVideoContainers[] = {
    {VideoContainer::Mp4, "mp4", "MP4"},
    {VideoContainer::Flv, "flv", "FLV"},
    {VideoContainer::Mov, "mov", "MOV"},
    {VideoContainer::Mkv, "mkv", "MKV"},
};

constexpr ChoiceName<ImageFormat> kImageFormats[] = {
    {ImageFormat::Original, "original", "保持原格式"},
    {ImageFormat::Jpg, "jpg", "JPG"},
    {ImageFormat::Webp, "webp", "WebP"},
    {ImageFormat::Avif, "avif", "AVIF"},
};

}  // namespace

std::span<const ChoiceName<CompressLevel>> ChoiceNames(CompressLevel) {
    return kCompressLevels;
}

std::span<const ChoiceName<VideoContainer>> ChoiceNames(VideoContainer) {
    return kVideoContainers;
}

std::span<const ChoiceName<ImageFormat>> ChoiceNames(ImageFormat) {
    return kImageFormats;
}
