#pragma once

#include <optional>
#include <span>

#include "settings/FrameSizes.h"

// The fixed entries of the dialogs' drop-down lists. A list's position is stored as its index key and
// the entry's value as the value key; the skins list the entries in exactly this order.

// Audio channels: 0 -> 2 (stereo), 1 -> 1 (mono).
std::span<const int> AudioChannelChoices();
// Audio sample rates in Hz, from 96000 down to 7350.
std::span<const int> AudioSampleRateChoices();
// Audio bitrates in bit/s: 320000, 128000, 96000, 64000.
std::span<const int> AudioBitrateChoices();

// The value at position in choices; nothing when the position is not in the list.
template <class T>
std::optional<T> ChoiceAt(std::span<const T> choices, int position) {
    if (position < 0 || static_cast<size_t>(position) >= choices.size()) {
        return std::nullopt;
    }
    return choices[static_cast<size_t>(position)];
}
