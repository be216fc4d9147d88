#pragma once

#include <cstddef>
#include <cstdint>

// Whether frame `index` (from 0) of an animation survives frame dropping. Drop index 0..4 removes every
// 6th, 5th, 4th, 3rd or 2nd frame, starting with the first; with dropping off, or with an index
// outside 0..4, every frame is kept (never an animation without frames).
bool KeepsGifFrame(bool dropOn, int32_t dropIndex, size_t index);
