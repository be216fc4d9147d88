/*
 * Holds the name table of each fixed-list setting and hands it out by enum type through the
 * ChoiceNames overloads, which the templates in SettingChoices.h reach through NamesOf. A table's
 * order is the order its drop-down list shows, so a list position maps back to the entry at that
 * index.
 */
#include "settings/SettingChoices.h"

namespace {

// Lookups go by value, not by position, so configure.ini keeps the enumerator's number even if an
// entry moves; moving one changes only where it appears in the lists.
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

constexpr ChoiceName<VideoCodec> kVideoCodecs[] = {
    {VideoCodec::H264, "h264", "H.264"},
    {VideoCodec::H265, "h265", "H.265 (HEVC)"},
    {VideoCodec::Av1, "av1", "AV1"},
};

constexpr ChoiceName<VideoSpeed> kVideoSpeeds[] = {
    {VideoSpeed::Fastest, "fastest", "最快"},
    {VideoSpeed::Balanced, "balanced", "均衡模式"},
    {VideoSpeed::Smallest, "smallest", "更小(较慢)"},
};

}  // namespace

// The argument only picks the overload and its value is never read, which is why NamesOf can pass
// E{}.
std::span<const ChoiceName<CompressLevel>> ChoiceNames(CompressLevel) {
    return kCompressLevels;
}

std::span<const ChoiceName<VideoContainer>> ChoiceNames(VideoContainer) {
    return kVideoContainers;
}

std::span<const ChoiceName<ImageFormat>> ChoiceNames(ImageFormat) {
    return kImageFormats;
}

std::span<const ChoiceName<VideoCodec>> ChoiceNames(VideoCodec) {
    return kVideoCodecs;
}

std::span<const ChoiceName<VideoSpeed>> ChoiceNames(VideoSpeed) {
    return kVideoSpeeds;
}
