/*
 * A fixed table of frame sizes as width and height, selected by index. FrameSizeChoices exposes
 * all of them in order, and FrameSizeAt looks one up with a bounds check.
 */
#include "settings/FrameSizes.h"

#include <array>

namespace {

// Entry 0 is {0, 0}, and e.g. index 2 gives 1280x720; the position is the index, so inserting or
// reordering entries changes which size an index selects.
constexpr std::array<FrameSize, 13> kFrameSizes = {{{0, 0},
                                                    {1920, 1080},
                                                    {1280, 720},
                                                    {1024, 600},
                                                    {800, 600},
                                                    {720, 576},
                                                    {720, 480},
                                                    {640, 480},
                                                    {640, 360},
                                                    {480, 360},
                                                    {480, 272},
                                                    {352, 288},
                                                    {320, 240}}};

}  // namespace

std::span<const FrameSize> FrameSizeChoices() {
    // The span views the constexpr array, which lives for the whole program.
    return kFrameSizes;
}

std::optional<FrameSize> FrameSizeAt(int index) {
    // A negative index or one of 13 or more gives nullopt rather than reading outside the array.
    if (index < 0 || static_cast<size_t>(index) >= kFrameSizes.size()) {
        return std::nullopt;
    }
    return kFrameSizes[static_cast<size_t>(index)];
}
