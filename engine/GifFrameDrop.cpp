#include "engine/GifFrameDrop.h"

bool KeepsGifFrame(bool dropOn, int32_t dropIndex, size_t index) {
    if (!dropOn || dropIndex < 0 || dropIndex > 4) {
        return true;
    }
    const size_t period = static_cast<size_t>(6 - dropIndex);
    return index % period != 0;
}

std::vector<KeptGifFrame> KeepGifFrames(bool dropOn, int32_t dropIndex, const std::vector<size_t>& delays) {
    // Only a single frame can lose every frame: the second one always stays.
    const bool dropping = dropOn && delays.size() > 1;
    std::vector<KeptGifFrame> kept;
    size_t leading = 0;  // the delays dropped before the first kept frame
    for (size_t index = 0; index < delays.size(); ++index) {
        if (KeepsGifFrame(dropping, dropIndex, index)) {
            kept.push_back({index, delays[index] + leading});
            leading = 0;
        } else if (kept.empty()) {
            leading += delays[index];
        } else {
            kept.back().delay += delays[index];
        }
    }
    return kept;
}
