#pragma once

#include <string>
#include <vector>

#include "settings/SettingChoices.h"

// How one codec is asked for at one speed: the encoder's name, its preset, the crf that keeps the
// quality of a given H.264 crf, and the arguments the codec needs beside them.
struct CodecParameters {
    std::string encoder;             // the "-vcodec" value: h264, libx265, libsvtav1
    std::string preset;              // the "-preset" value
    int crf = 28;                    // in the encoder's own scale
    std::vector<std::string> extra;  // more output arguments, such as the pixel format
};

// FLV takes only H.264; the other containers take every codec.
VideoCodec CodecForContainer(VideoCodec wanted, VideoContainer container);

// The parameters of `codec` at `speed` for the quality that H.264 reaches at `h264Crf` (the levels'
// 28/34/38 or the quality slider's value). The presets grow slower with the speed: x264 ultrafast, fast,
// medium; x265 likewise; SVT-AV1 12, 10, 8. The crfs of H.265 and AV1 are shifted so that each level
// keeps roughly its H.264 quality (measured with the video section of bench/quality_bench.sh).
CodecParameters CodecParametersFor(VideoCodec codec, VideoSpeed speed, VideoContainer container, int h264Crf);

// The smallest frame side an encoder takes (SVT-AV1 refuses frames under 64 pixels); 0 for none.
int MinimumFrameSide(VideoCodec codec);
