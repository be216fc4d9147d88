#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

// Whether frame `index` (from 0) of an animation survives frame dropping. Drop index 0..4 removes every
// 6th, 5th, 4th, 3rd or 2nd frame, starting with the first; with dropping off, or with an index
// outside 0..4, every frame is kept.
bool KeepsGifFrame(bool dropOn, int32_t dropIndex, size_t index);

struct KeptGifFrame {
    size_t index;  // of the frame in the source
    size_t delay;  // how long it now shows, in the source's delay units
};

// The frames that survive dropping, given the delays of all frames in order. Each kept frame also shows
// for the dropped frames that follow it, so the animation lasts as long as before; dropped frames ahead
// of the first kept one lengthen that one. A picture of a single frame keeps it (never an animation
// without frames).
std::vector<KeptGifFrame> KeepGifFrames(bool dropOn, int32_t dropIndex, const std::vector<size_t>& delays);
