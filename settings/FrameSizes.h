#pragma once

#include <optional>
#include <span>

// One entry of the video frame-size list behind "video-ratio-index"; 0 x 0 keeps the source size.
struct FrameSize {
    int width = 0;
    int height = 0;
    bool operator==(const FrameSize&) const = default;
};

// The list in the order of its index key; the main window's combo and the parameter dialog show it.
std::span<const FrameSize> FrameSizeChoices();

// The entry at index, or nothing for an index the list does not have.
std::optional<FrameSize> FrameSizeAt(int index);
