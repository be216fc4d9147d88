#include "engine/VideoCodecs.h"

#include <algorithm>
#include <cmath>

namespace {

const char* const kX26xPresets[] = {"ultrafast", "fast", "medium"};
const char* const kSvtAv1Presets[] = {"12", "10", "8"};

size_t SpeedIndex(VideoSpeed speed) {
    return std::min<size_t>(static_cast<size_t>(IniValueOf(speed)), 2);
}

// x265 reaches at crf N + 4 about what x264 reaches at N.
int H265Crf(int h264Crf) {
    return std::clamp(h264Crf + 4, 0, 51);
}

// SVT-AV1 counts 0..63; its crf for the same quality grows faster than x264's.
int Av1Crf(int h264Crf) {
    return std::clamp(static_cast<int>(std::lround(h264Crf * 1.25 + 3)), 1, 63);
}

}  // namespace

VideoCodec CodecForContainer(VideoCodec wanted, VideoContainer container) {
    return container == VideoContainer::Flv ? VideoCodec::H264 : wanted;
}

CodecParameters CodecParametersFor(VideoCodec codec, VideoSpeed speed, VideoContainer container,
                                   int h264Crf) {
    const size_t index = SpeedIndex(speed);
    CodecParameters parameters;
    switch (CodecForContainer(codec, container)) {
        case VideoCodec::H265:
            parameters = {"libx265", kX26xPresets[index], H265Crf(h264Crf), {"-pix_fmt", "yuv420p"}};
            // Players on Apple systems open HEVC in MP4 and MOV only under this tag.
            if (container == VideoContainer::Mp4 || container == VideoContainer::Mov) {
                parameters.extra.insert(parameters.extra.end(), {"-tag:v", "hvc1"});
            }
            return parameters;
        case VideoCodec::Av1:
            return {"libsvtav1", kSvtAv1Presets[index], Av1Crf(h264Crf), {"-pix_fmt", "yuv420p"}};
        case VideoCodec::H264:
            break;
    }
    return {"h264", kX26xPresets[index], h264Crf, {}};
}

int MinimumFrameSide(VideoCodec codec) {
    return codec == VideoCodec::Av1 ? 64 : 0;
}
