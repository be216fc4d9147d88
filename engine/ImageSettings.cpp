/*
 * Builds a job's image options from one configuration snapshot and keeps the output folder out of
 * that mapping.
 */
#include "engine/ImageSettings.h"

#include "settings/ConfigKeys.h"
#include "settings/WorkingFolders.h"

ImageSettings ImageSettingsFrom(const ConfigSnapshot& config) {
    ImageSettings settings;
    settings.compressType = config.Choice(kImageCompressType);
    settings.imageType = config.Choice(kImageType);
    settings.ratioIndex = config.Int(kImageRatioIndex);
    settings.customSizeOn = config.Int(kImageDefineParam);
    settings.frameDropOn = config.Int(kGifDefineParam);
    settings.frameDropIndex = config.Int(kGifDropFrameIndex);
    settings.resultPolicy = ResultPolicyFrom(config);
    return settings;
}

ImageSettings ReadImageSettings() {
    // One read serves both the options and the output folder, so both come from the same state of
    // the file.
    const ConfigSnapshot config = ConfigSnapshot::Read();
    ImageSettings settings = ImageSettingsFrom(config);
    settings.outputDir = GetOutputDir(config);
    return settings;
}
