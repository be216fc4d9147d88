/*
 * Backs the audio drop-down lists with fixed arrays in the skins' entry order, so a stored
 * position maps to its value by indexing.
 */
#include "settings/dialogs/ChoiceTables.h"

#include <array>

namespace {

constexpr std::array<int, 2> kChannels = {2, 1};
constexpr std::array<int, 13> kSampleRates = {96000, 88200, 64000, 48000, 44100, 32000, 24000,
                                              22050, 16000, 12000, 11025, 8000,  7350};
constexpr std::array<int, 4> kBitrates = {320000, 128000, 96000, 64000};

}  // namespace

std::span<const int> AudioChannelChoices() {
    return kChannels;
}

std::span<const int> AudioSampleRateChoices() {
    return kSampleRates;
}

std::span<const int> AudioBitrateChoices() {
    return kBitrates;
}
