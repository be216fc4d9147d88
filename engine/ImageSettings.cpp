#include "engine/ImageSettings.h"

#include "settings/ConfigKeys.h"

ImageSettings ReadImageSettings() {
    ImageSettings settings;
    settings.compressType = ReadInt(kImageCompressType);
    settings.imageType = ReadInt(kImageType);
    settings.ratioIndex = ReadInt(kImageRatioIndex);
    settings.customSizeOn = ReadInt(kImageDefineParam);
    settings.frameDropOn = ReadInt(kGifDefineParam);
    settings.frameDropIndex = ReadInt(kGifDropFrameIndex);
    settings.resultPolicy = ReadResultPolicy();
    return settings;
}
