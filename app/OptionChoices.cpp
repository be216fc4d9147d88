#include "app/OptionChoices.h"

#include "settings/ConfigKeys.h"
#include "settings/FrameSizes.h"

namespace {

constexpr OptionKey kOptionKeys[] = {
    {"compress-type-general", kCompressType, 0},
    {"compress-type-deep", kCompressType, 1},
    {"compress-type-limit", kCompressType, 2},
    {"radio-mp4", kVideoType, 0},
    {"radio-flv", kVideoType, 1},
    {"radio-mov", kVideoType, 2},
    {"radio-mkv", kVideoType, 3},
    {"image-compress-type-general", kImageCompressType, 0},
    {"image-compress-type-deep", kImageCompressType, 1},
    {"image-compress-type-limit", kImageCompressType, 2},
    {"image-format-original", kImageType, 0},
    {"image-format-jpg", kImageType, 1},
};

constexpr int kImageRatioLast = 5;
constexpr int kGifDropFrameLast = 4;

}  // namespace

std::span<const OptionKey> OptionKeys() {
    return kOptionKeys;
}

bool SaveVideoRatioChoice(int index) {
    const std::optional<FrameSize> ratio = FrameSizeAt(index);
    if (!ratio) {
        return false;
    }
    const bool indexSaved = WriteInt(kVideoRatioIndex, index);
    const bool widthSaved = WriteInt(kVideoRatioWidth, ratio->width);
    const bool heightSaved = WriteInt(kVideoRatioHeight, ratio->height);
    return indexSaved && widthSaved && heightSaved;
}

bool SaveImageRatioChoice(int index) {
    return index >= 0 && index <= kImageRatioLast && WriteInt(kImageRatioIndex, index);
}

bool SaveGifDropFrameChoice(int index) {
    return index >= 0 && index <= kGifDropFrameLast && WriteInt(kGifDropFrameIndex, index);
}

QString QualityLabelText(int value, int minValue, int maxValue) {
    if (maxValue == minValue) {
        // The formula divides by the range; an empty range has no meaningful percentage.
        return QStringLiteral("0%");
    }
    const float share = static_cast<float>(value - 18) / static_cast<float>(maxValue - minValue) * 100.0f;
    return QStringLiteral("%1%").arg(static_cast<int>(share));
}
