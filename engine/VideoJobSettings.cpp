/*
 * Builds the settings of one video job. The values come from a stored ParamRecord or, when there
 * is none, from a configuration snapshot copied into one. MakeVideoJobSettings turns the record's
 * ini values back into choices, using defaults for values it does not know. It then applies the
 * window's overrides and takes the encoder, preset, crf and extra arguments from
 * CodecParametersFor. CodecMisfit separately reports the codec, container and frame-size pairings
 * an encoder refuses.
 */
#include "engine/VideoJobSettings.h"

#include "engine/VideoCodecs.h"
#include "settings/ConfigKeys.h"

// The H.264 crf of each level is General 28, Deep 34 and Limit 38; any other value also gives 28.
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

// Copies the configuration into a record so that stored and fresh jobs take the same path. The
// index fields are copied too, but MakeVideoJobSettings reads only the values.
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
    record.codec = IniValueOf(config.Choice(kVideoCodec));
    record.speed = IniValueOf(config.Choice(kVideoSpeed));
    return record;
}

VideoJobSettings MakeVideoJobSettings(const ParamRecord& params, const VideoUiValues& ui) {
    VideoJobSettings settings;
    // Unknown or unset ini values fall back to General, MP4, H.264 and Fastest.
    settings.level = ChoiceFromIni<CompressLevel>(params.compressType).value_or(CompressLevel::General);
    settings.container = ChoiceFromIni<VideoContainer>(params.videoType).value_or(VideoContainer::Mp4);
    settings.width = params.width;
    settings.height = params.height;
    settings.channel = params.channel;
    settings.sampleRate = params.sampleRate;
    settings.bitrate = params.bitrate;
    // CodecForContainer makes an FLV job H.264 whatever the record asks for.
    settings.codec = CodecForContainer(ChoiceFromIni<VideoCodec>(params.codec).value_or(VideoCodec::H264),
                                       settings.container);
    settings.speed = ChoiceFromIni<VideoSpeed>(params.speed).value_or(VideoSpeed::Fastest);
    // The balanced check lifts only Fastest to Balanced; any other speed is left as it is.
    if (ui.balancedCheck && settings.speed == VideoSpeed::Fastest) {
        settings.speed = VideoSpeed::Balanced;
    }
    // With the quality check on, the slider's value is taken as the H.264 crf unchanged; otherwise
    // the level gives it, for example Deep gives 34. CodecParametersFor then maps that crf to the
    // chosen encoder's scale.
    const int h264Crf = ui.qualityCheck ? ui.qualitySlider : CrfForLevel(settings.level);
    CodecParameters codec = CodecParametersFor(settings.codec, settings.speed, settings.container, h264Crf);
    settings.encoder = std::move(codec.encoder);
    settings.crf = codec.crf;
    settings.preset = std::move(codec.preset);
    settings.codecArguments = std::move(codec.extra);
    settings.extension = NameOf(settings.container).word;
    return settings;
}

std::string CodecMisfit(const VideoJobSettings& settings, int sourceWidth, int sourceHeight) {
    // The MOV writer refuses AV1, and the AV1 encoder then never ends.
    if (settings.codec == VideoCodec::Av1 && settings.container == VideoContainer::Mov) {
        return "AV1 cannot be written into MOV: choose MP4 or MKV, or H.264 or H.265";
    }
    const int minimum = MinimumFrameSide(settings.codec);
    // The job's own frame size applies when one is set; otherwise the source's size does.
    const int width = settings.HasFrameSize() ? settings.width : sourceWidth;
    const int height = settings.HasFrameSize() ? settings.height : sourceHeight;
    // There is no message when the codec has no minimum, when the size is unknown (0 or less), or
    // when both sides reach the minimum. For example, AV1 at 1280 x 48 gets the 64x64 message.
    if (minimum == 0 || width <= 0 || height <= 0 || (width >= minimum && height >= minimum)) {
        return {};
    }
    // One fixed text per codec, so that the window can translate it.
    return std::string(NameOf(settings.codec).text) + " needs a frame of at least " +
           std::to_string(minimum) + "x" + std::to_string(minimum) +
           " pixels: choose H.264 or H.265 for this file";
}

VideoJobSettings ResolveVideoJobSettings(const ConfigSnapshot& config, int32_t taskId,
                                         const std::optional<ParamRecord>& record, const VideoUiValues& ui) {
    // A stored record wins; the configuration is used only when there is none.
    return MakeVideoJobSettings(record ? *record : ParamRecordFromConfiguration(config, taskId), ui);
}

VideoJobSettings ResolveVideoJobSettings(int32_t taskId, const std::optional<ParamRecord>& record,
                                         const VideoUiValues& ui) {
    // The configuration is read on every call, even when a record makes it unused.
    return ResolveVideoJobSettings(ConfigSnapshot::Read(), taskId, record, ui);
}
