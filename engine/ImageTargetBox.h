#pragma once

#include <cstdint>

#include "engine/ImageJob.h"

// The box a picture is fitted into, its aspect ratio kept.
struct ImageBox {
    int64_t width = 0;
    int64_t height = 0;
};

// The target box for a picture (for a GIF, one frame) of width x height under the job's size settings:
// the custom box when it is on and both sides are non-zero; otherwise ratio index k in 1..5 gives a box
// of w - k*w/10 (rounded up) wide and 16/9 of that high, so the width decides except for pictures
// taller than 16:9; any other index keeps width x height.
ImageBox TargetBoxFor(const ImageJob& job, int64_t width, int64_t height);
