#include "engine/VideoCodecs.h"

#include <algorithm>
#include <array>

namespace {

const char* const kX26xPresets[] = {"ultrafast", "fast", "medium"};
const char* const kSvtAv1Presets[] = {"12", "10", "8"};

size_t SpeedIndex(VideoSpeed speed) {
    return std::min<size_t>(static_cast<size_t>(IniValueOf(speed)), 2);
}

// At each of these x264 crfs, the largest crf of another encoder whose SSIM (on decoded RGB) is still at
// least x264's at the same speed, on both clips of the quality bench's video section (a camera-like and a
// synthetic 720p clip). The points are the slider's ends, the levels' 28/34/38 and others between (x264's
// SSIM falls unevenly with its crf); each crf lies below the next so that a lower x264 crf never gives a
// worse file.
constexpr std::array<int, 14> kH264Points = {18, 20, 23, 26, 28, 31, 34, 36, 38, 41, 42, 43, 44, 51};
using CrfRow = std::array<int, 14>;

// Per speed: fastest, balanced, smallest (presets ultrafast, fast, medium).
constexpr std::array<CrfRow, 3> kH265Crfs = {{
    CrfRow{7, 11, 12, 14, 17, 26, 27, 29, 30, 31, 32, 33, 34, 43},
    CrfRow{15, 18, 22, 25, 28, 30, 32, 33, 34, 35, 36, 37, 47, 51},
    CrfRow{15, 17, 21, 25, 27, 30, 33, 35, 36, 37, 38, 39, 45, 51},
}};

// Per speed: fastest, balanced, smallest (presets 12, 10, 8). SVT-AV1 counts 0..63.
constexpr std::array<CrfRow, 3> kAv1Crfs = {{
    // At preset 12 no crf keeps x264's SSIM on the synthetic clip at x264 crf 28 or below without more
    // bytes than x264 (2.2x at 28 and at 26; at 23 and below no crf reaches it): there the camera clip
    // sets the points, each one below the next.
    CrfRow{12, 27, 39, 40, 41, 42, 43, 57, 58, 59, 60, 61, 62, 63},
    CrfRow{9, 13, 28, 34, 37, 42, 47, 49, 53, 57, 59, 60, 62, 63},
    CrfRow{10, 23, 32, 38, 41, 44, 50, 55, 56, 59, 60, 61, 62, 63},
}};

// Linear between the measured points, rounded down so the quality does not drop below x264's; outside
// them the nearest point's distance to the x264 crf is kept.
int MatchedCrf(const CrfRow& crfs, int h264Crf, int lowest, int highest) {
    const size_t last = kH264Points.size() - 1;
    int crf = crfs[0] + (h264Crf - kH264Points[0]);
    if (h264Crf >= kH264Points[last]) {
        crf = crfs[last] + (h264Crf - kH264Points[last]);
    } else {
        for (size_t i = 1; i <= last; ++i) {
            if (h264Crf >= kH264Points[i - 1] && h264Crf < kH264Points[i]) {
                crf = crfs[i - 1] + (crfs[i] - crfs[i - 1]) * (h264Crf - kH264Points[i - 1]) /
                                        (kH264Points[i] - kH264Points[i - 1]);
                break;
            }
        }
    }
    return std::clamp(crf, lowest, highest);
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
            parameters = {"libx265",
                          kX26xPresets[index],
                          MatchedCrf(kH265Crfs[index], h264Crf, 0, 51),
                          {"-pix_fmt", "yuv420p"}};
            // Players on Apple systems open HEVC in MP4 and MOV only under this tag.
            if (container == VideoContainer::Mp4 || container == VideoContainer::Mov) {
                parameters.extra.insert(parameters.extra.end(), {"-tag:v", "hvc1"});
            }
            return parameters;
        case VideoCodec::Av1:
            return {"libsvtav1",
                    kSvtAv1Presets[index],
                    MatchedCrf(kAv1Crfs[index], h264Crf, 1, 63),
                    {"-pix_fmt", "yuv420p"}};
        case VideoCodec::H264:
            break;
    }
    return {"h264", kX26xPresets[index], h264Crf, {}};
}

int MinimumFrameSide(VideoCodec codec) {
    return codec == VideoCodec::Av1 ? 64 : 0;
}
