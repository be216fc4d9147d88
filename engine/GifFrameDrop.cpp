#include "engine/GifFrameDrop.h"

bool KeepsGifFrame(bool dropOn, int32_t dropIndex, size_t index) {
    if (!dropOn || dropIndex < 0 || dropIndex > 4) {
        return true;
    }
    const size_t period = static_cast<size_t>(6 - dropIndex);
    return index % period != 0;
}
