#pragma once

#include <cstdint>

#include "engine/ResultPolicy.h"

// The image options of the configuration store, read afresh for every job the dispatcher takes.
struct ImageSettings {
    int32_t compressType = 0;
    int32_t imageType = 0;
    int32_t ratioIndex = 0;
    int32_t customSizeOn = 0;
    int32_t frameDropOn = 0;
    int32_t frameDropIndex = 0;
    ResultPolicy resultPolicy;
};

ImageSettings ReadImageSettings();
