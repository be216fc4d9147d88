#pragma once

#include <optional>
#include <span>
#include <string>
#include <vector>

#include <QString>

#include "settings/ConfigKeys.h"

// An option of the panels, the value of the key it stands for when selected and its text, taken from
// the choice's name table.
struct OptionKey {
    std::string control;
    IntKey key;
    int value;
    const char* text;
};
// Every option of the video and image panels, group by group.
std::span<const OptionKey> OptionKeys();

// Writes the keys of a choice of the option panels at once. Each returns false, writing nothing, for
// an index outside the combo's items.
bool SaveVideoRatioChoice(int index);    // "video-ratio-index", "-width", "-height"
bool SaveImageRatioChoice(int index);    // "image-ratio-index", 0..5
bool SaveGifDropFrameChoice(int index);  // "gif-drop-frame-index", 0..4

// The quality label for the video slider: "%d%%" of (value - 18) / (max - min) x 100 in single
// precision, truncated; "0%" for an empty range.
QString QualityLabelText(int value, int minValue, int maxValue);
