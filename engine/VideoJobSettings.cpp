#include "engine/VideoJobSettings.h"

#include "settings/ConfigKeys.h"

int CrfForLevel(CompressLevel level) {
    switch (level) {
        case CompressLevel::Deep:
            return 34;
        case CompressLevel::Limit:
            return 38;
        case CompressLevel::General:
            break;
    }
    return 28;
}

ParamRecord ParamRecordFromConfiguration(const ConfigSnapshot& config, int32_t taskId) {
    ParamRecord record;
    record.taskId = taskId;
    record.compressType = IniValueOf(config.Choice(kCompressType));
    record.videoType = IniValueOf(config.Choice(kVideoType));
    record.ratioIndex = config.Int(kVideoRatioIndex);
    record.width = config.Int(kVideoRatioWidth);
    record.height = config.Int(kVideoRatioHeight);
    record.channelIndex = config.Int(kAudioChannelIndex);
    record.channel = config.Int(kAudioChannel);
    record.sampleRateIndex = config.Int(kAudioSampleRateIndex);
    record.sampleRate = config.Int(kAudioSampleRate);
    record.bitrateIndex = config.Int(kAudioBitrateIndex);
    record.bitrate = config.Int(kAudioBitrate);
    return record;
}

ParamRecord ParamRecordFromConfiguration(int32_t taskId) {
    return ParamRecordFromConfiguration(ConfigSnapshot::Read(), taskId);
}

VideoJobSettings MakeVideoJobSettings(const ParamRecord& params, const VideoUiValues& ui) {
    VideoJobSettings settings;
    settings.level = ChoiceFromIni<CompressLevel>(params.compressType).value_or(CompressLevel::General);
    settings.container = ChoiceFromIni<VideoContainer>(params.videoType).value_or(VideoContainer::Mp4);
    settings.width = params.width;
    settings.height = params.height;
    settings.channel = params.channel;
    settings.sampleRate = params.sampleRate;
    settings.bitrate = params.bitrate;
    settings.crf = ui.qualityCheck ? ui.qualitySlider : CrfForLevel(settings.level);
    settings.preset = ui.balancedCheck ? "fast" : "ultrafast";
    settings.extension = NameOf(settings.container).word;
    return settings;
}

VideoJobSettings ResolveVideoJobSettings(const ConfigSnapshot& config, int32_t taskId,
                                         const std::optional<ParamRecord>& record, const VideoUiValues& ui) {
    return MakeVideoJobSettings(record ? *record : ParamRecordFromConfiguration(config, taskId), ui);
}

VideoJobSettings ResolveVideoJobSettings(int32_t taskId, const std::optional<ParamRecord>& record,
                                         const VideoUiValues& ui) {
    return ResolveVideoJobSettings(ConfigSnapshot::Read(), taskId, record, ui);
}
