#include "engine/VideoJobSettings.h"

#include "settings/ConfigKeys.h"

int CrfForLevel(int compressType) {
    switch (compressType) {
        case 1:
            return 34;
        case 2:
            return 38;
        default:
            return 28;
    }
}

std::string ExtensionForVideoType(int videoType) {
    switch (videoType) {
        case 1:
            return "flv";
        case 2:
            return "mov";
        case 3:
            return "mkv";
        default:
            return "mp4";
    }
}

ParamRecord ParamRecordFromConfiguration(int32_t taskId) {
    ParamRecord record;
    record.taskId = taskId;
    record.compressType = ReadInt(kCompressType);
    record.videoType = ReadInt(kVideoType);
    record.ratioIndex = ReadInt(kVideoRatioIndex);
    record.width = ReadInt(kVideoRatioWidth);
    record.height = ReadInt(kVideoRatioHeight);
    record.channelIndex = ReadInt(kAudioChannelIndex);
    record.channel = ReadInt(kAudioChannel);
    record.sampleRateIndex = ReadInt(kAudioSampleRateIndex);
    record.sampleRate = ReadInt(kAudioSampleRate);
    record.bitrateIndex = ReadInt(kAudioBitrateIndex);
    record.bitrate = ReadInt(kAudioBitrate);
    return record;
}

VideoJobSettings MakeVideoJobSettings(const ParamRecord& params, const VideoUiValues& ui) {
    VideoJobSettings settings;
    settings.compressType = params.compressType;
    settings.videoType = params.videoType;
    settings.width = params.width;
    settings.height = params.height;
    settings.channel = params.channel;
    settings.sampleRate = params.sampleRate;
    settings.bitrate = params.bitrate;
    settings.crf = ui.qualityCheck ? ui.qualitySlider : CrfForLevel(params.compressType);
    settings.preset = ui.balancedCheck ? "fast" : "ultrafast";
    settings.extension = ExtensionForVideoType(params.videoType);
    return settings;
}

VideoJobSettings ResolveVideoJobSettings(int32_t taskId, const std::optional<ParamRecord>& record,
                                         const VideoUiValues& ui) {
    return MakeVideoJobSettings(record ? *record : ParamRecordFromConfiguration(taskId), ui);
}
