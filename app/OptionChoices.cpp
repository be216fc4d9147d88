/*
 * Builds the table of option controls from the choice name tables and writes combo choices to the
 * settings. Indices out of range are refused before any write. Also formats the percentage label
 * of the video quality slider.
 */
#include "app/OptionChoices.h"

#include "settings/ConfigKeys.h"
#include "settings/FrameSizes.h"

namespace {

// One option per entry of the key's name table, named prefix + the entry's word.
template <class E>
void AddOptions(std::vector<OptionKey>& options, const char* prefix, ChoiceKey<E> key) {
    for (const ChoiceName<E>& name : NamesOf<E>()) {
        // Each entry yields its control name, the choice's stored key and the entry's value as
        // IniValueOf converts it.
        options.push_back({std::string(prefix) + name.word, key.Stored(), IniValueOf(name.value), name.text});
    }
}

std::vector<OptionKey> MakeOptionKeys() {
    std::vector<OptionKey> options;
    AddOptions(options, "compress-type-", kCompressType);
    AddOptions(options, "radio-", kVideoType);
    AddOptions(options, "image-compress-type-", kImageCompressType);
    AddOptions(options, "image-format-", kImageType);
    return options;
}

// Highest valid indices, inclusive: six image ratio items and five GIF drop-frame items.
constexpr int kImageRatioLast = 5;
constexpr int kGifDropFrameLast = 4;

}  // namespace

std::span<const OptionKey> OptionKeys() {
    // The table is built once on the first call and never changed, so the returned span stays
    // valid for the rest of the program.
    static const std::vector<OptionKey> options = MakeOptionKeys();
    return options;
}

bool SaveVideoRatioChoice(int index) {
    // FrameSizeAt decides whether the index is valid; an empty result writes nothing.
    const std::optional<FrameSize> ratio = FrameSizeAt(index);
    if (!ratio) {
        return false;
    }
    // All three writes are tried even when an earlier one fails, so the keys can end up partly
    // updated while the call returns false.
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
    // Example: value 50, min 18, max 51 gives 32 / 33 × 100 = 96.97, which is truncated to "96%".
    const float share = static_cast<float>(value - 18) / static_cast<float>(maxValue - minValue) * 100.0f;
    return QStringLiteral("%1%").arg(static_cast<int>(share));
}
