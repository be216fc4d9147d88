#include "engine/VideoCodecs.h"

#include <algorithm>
#include <array>

namespace {

const char* const kX26xPresets[] = {"ultrafast", "fast", "medium"};
const char* const kSvtAv1Presets[] = {"12", "10", "8"};

size_t SpeedIndex(VideoSpeed speed) {
    return std::min<size_t>(static_cast<size_t>(IniValueOf(speed)), 2);
}

// At an x264 crf, the largest crf of another encoder whose SSIM (on decoded RGB) is still at least
// x264's at the same speed, on both clips of the quality bench's video section (a camera-like and a
// synthetic 720p clip). The points are the slider's ends, the levels' 28/34/38 and some between (x264's
// SSIM falls unevenly with its crf); each point lies below the next so that a lower x264 crf never gives
// a worse file.
struct CrfMatch {
    int h264;
    int crf;
};
using CrfTable = std::array<CrfMatch, 10>;

// Per speed: fastest, balanced, smallest (presets ultrafast, fast, medium).
constexpr std::array<CrfTable, 3> kH265Crfs = {{
    CrfTable{
        {{18, 7}, {20, 11}, {23, 12}, {28, 17}, {31, 26}, {34, 27}, {38, 30}, {41, 33}, {44, 37}, {51, 43}}},
    CrfTable{
        {{18, 15}, {20, 18}, {23, 22}, {28, 28}, {31, 30}, {34, 33}, {38, 34}, {41, 37}, {44, 47}, {51, 51}}},
    CrfTable{
        {{18, 15}, {20, 17}, {23, 21}, {28, 27}, {31, 30}, {34, 33}, {38, 36}, {41, 37}, {44, 45}, {51, 51}}},
}};

// Per speed: fastest, balanced, smallest (presets 12, 10, 8). SVT-AV1 counts 0..63.
constexpr std::array<CrfTable, 3> kAv1Crfs = {{
    // At preset 12 no crf keeps x264's SSIM on the synthetic clip at x264 crf 28 or below without more
    // bytes than x264 (at 28 crf 9 would be 2.2x the bytes; at 23 and below no crf reaches it): there the
    // camera clip sets the points, each one below the next.
    CrfTable{
        {{18, 12}, {20, 27}, {23, 40}, {28, 41}, {31, 42}, {34, 43}, {38, 60}, {41, 61}, {44, 62}, {51, 63}}},
    CrfTable{
        {{18, 9}, {20, 13}, {23, 28}, {28, 37}, {31, 42}, {34, 47}, {38, 53}, {41, 57}, {44, 62}, {51, 63}}},
    CrfTable{
        {{18, 10}, {20, 23}, {23, 32}, {28, 41}, {31, 44}, {34, 50}, {38, 56}, {41, 60}, {44, 62}, {51, 63}}},
}};

// Linear between the measured points, rounded down so the quality does not drop below x264's; outside
// them the nearest point's distance to the x264 crf is kept.
int MatchedCrf(const CrfTable& table, int h264Crf, int lowest, int highest) {
    int crf = table.front().crf + (h264Crf - table.front().h264);
    if (h264Crf >= table.back().h264) {
        crf = table.back().crf + (h264Crf - table.back().h264);
    } else {
        for (size_t i = 1; i < table.size(); ++i) {
            const CrfMatch& low = table[i - 1];
            const CrfMatch& high = table[i];
            if (h264Crf >= low.h264 && h264Crf < high.h264) {
                crf = low.crf + (high.crf - low.crf) * (h264Crf - low.h264) / (high.h264 - low.h264);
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
