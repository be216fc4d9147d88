#pragma once

#include <cstdint>
#include <string>

#include "engine/ResultPolicy.h"
#include "settings/ConfigSnapshot.h"
#include "settings/SettingChoices.h"

// The image options of a job and the folder its result goes to, fixed when the dispatcher takes it.
struct ImageSettings {
    CompressLevel compressType = CompressLevel::General;
    ImageFormat imageType = ImageFormat::Original;
    int32_t ratioIndex = 0;
    int32_t customSizeOn = 0;
    int32_t frameDropOn = 0;
    int32_t frameDropIndex = 0;
    ResultPolicy resultPolicy;
    std::string outputDir;
};

// The options of a snapshot of the configuration, without the output folder.
ImageSettings ImageSettingsFrom(const ConfigSnapshot& config);
// The options and the output folder (created) of configure.ini as it is now, read once.
ImageSettings ReadImageSettings();
