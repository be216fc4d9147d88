#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/JobRecords.h"
#include "engine/VideoUiOptions.h"
#include "settings/ConfigSnapshot.h"
#include "settings/SettingChoices.h"

// Everything one encoder run needs to know about the wanted result, fixed when the worker takes the job.
struct VideoJobSettings {
    CompressLevel level = CompressLevel::General;
    VideoContainer container = VideoContainer::Mp4;
    VideoCodec codec = VideoCodec::H264;  // H.264 whenever the container is FLV
    VideoSpeed speed = VideoSpeed::Fastest;
    int width = 0;   // 0: keep the source size
    int height = 0;  // 0: keep the source size
    int channel = 2;
    int sampleRate = 44100;
    int bitrate = 128000;
    std::string encoder = "h264";  // the encoder's name for "-vcodec"
    int crf = 28;                  // in the encoder's scale
    std::string preset = "ultrafast";
    std::vector<std::string> codecArguments;  // what the codec needs beside preset and crf
    std::string extension = "mp4";
    bool padToEvenSize = false;  // keeping the source size, whose width or height is odd

    bool HasFrameSize() const { return width != 0 && height != 0; }
};

// The encoder's constant rate factor of a compression level: 28 general, 34 deep, 38 limit.
int CrfForLevel(CompressLevel level);

// A record of taskId holding the video values of the configuration (what a job without a record uses).
ParamRecord ParamRecordFromConfiguration(const ConfigSnapshot& config, int32_t taskId);

// The settings of a job with these parameters and these main-window controls: the quality check box
// puts the slider value in place of the level's crf, the balanced check box makes the fastest speed
// the balanced one (preset "fast"). A number no choice has counts as the first (general, mp4, H.264,
// fastest). The crf and preset follow the codec (VideoCodecs.h).
VideoJobSettings MakeVideoJobSettings(const ParamRecord& params, const VideoUiValues& ui);

// Why the job's codec cannot go into its container or encode a frame of this size (the chosen size,
// else the source's; 0 for unknown), in plain words; empty when it can.
std::string CodecMisfit(const VideoJobSettings& settings, int sourceWidth, int sourceHeight);

// The settings of a job: its own record when it has one, else the configuration.
VideoJobSettings ResolveVideoJobSettings(const ConfigSnapshot& config, int32_t taskId,
                                         const std::optional<ParamRecord>& record, const VideoUiValues& ui);
// The same with configure.ini as it is now.
VideoJobSettings ResolveVideoJobSettings(int32_t taskId, const std::optional<ParamRecord>& record,
                                         const VideoUiValues& ui);
