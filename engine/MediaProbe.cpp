/*
 * Reads media facts with libavformat. ProbeMediaFacts first uses what the container header tells
 * and calls avformat_find_stream_info, which reads packets, only when the duration or the video
 * size is still missing. ProbeMediaDuration always runs that step and gives seconds for the first
 * video or audio stream. Every opened context is closed before the function returns.
 */
#include "engine/MediaProbe.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>

extern "C" {
#include <libavformat/avformat.h>
}

#include "platform/Log.h"

namespace {

// The first stream of either type in container order, so an audio stream stored ahead of the video
// decides the duration.
const AVStream* FirstVideoOrAudioStream(const AVFormatContext& context) {
    for (unsigned i = 0; i < context.nb_streams; ++i) {
        const AVMediaType type = context.streams[i]->codecpar->codec_type;
        if (type == AVMEDIA_TYPE_VIDEO || type == AVMEDIA_TYPE_AUDIO) {
            return context.streams[i];
        }
    }
    return nullptr;
}

double DurationOf(const AVFormatContext& context, const AVStream& stream) {
    if (stream.duration != AV_NOPTS_VALUE && stream.duration >= 0) {
        // The duration in the stream's time-base ticks: 450000 ticks at 1/90000 give 5.0 seconds.
        return av_q2d(stream.time_base) * static_cast<double>(stream.duration);
    }
    // The stream does not know its own length (Matroska, for one): the container's, in whole seconds.
    if (context.duration != AV_NOPTS_VALUE && context.duration >= 0) {
        // AV_TIME_BASE counts microseconds, and integer division drops the fraction: 5,700,000
        // gives 5.
        return static_cast<double>(context.duration / AV_TIME_BASE);
    }
    return 0;
}

int64_t DurationMsOf(const AVFormatContext& context) {
    if (context.duration != AV_NOPTS_VALUE && context.duration > 0) {
        // Microseconds to milliseconds: 3,725,900,000 gives 3,725,900.
        return context.duration * 1000 / AV_TIME_BASE;
    }
    // Without a container duration, the longest stream that knows its own length is used.
    int64_t longest = 0;
    for (unsigned i = 0; i < context.nb_streams; ++i) {
        const AVStream& stream = *context.streams[i];
        if (stream.duration != AV_NOPTS_VALUE && stream.duration > 0) {
            longest = std::max(longest, static_cast<int64_t>(av_q2d(stream.time_base) *
                                                             static_cast<double>(stream.duration) * 1000));
        }
    }
    return longest;
}

MediaFacts FactsOf(const AVFormatContext& context) {
    MediaFacts facts;
    facts.durationMs = DurationMsOf(context);
    for (unsigned i = 0; i < context.nb_streams; ++i) {
        const AVCodecParameters& codec = *context.streams[i]->codecpar;
        if (codec.codec_type == AVMEDIA_TYPE_VIDEO) {
            facts.hasVideo = true;
            facts.width = codec.width;
            facts.height = codec.height;
            // Only the first video stream gives the size.
            break;
        }
    }
    return facts;
}

}  // namespace

std::optional<MediaFacts> ProbeMediaFacts(const std::string& path) {
    AVFormatContext* context = nullptr;
    if (avformat_open_input(&context, path.c_str(), nullptr, nullptr) < 0 || context == nullptr) {
        return std::nullopt;
    }
    MediaFacts facts = FactsOf(*context);
    // Most containers tell both in their header; reading packets to find them costs time on every job.
    if (facts.durationMs <= 0 || (facts.hasVideo && facts.width == 0)) {
        // Its result is not checked; a second read of the facts takes whatever it managed to fill
        // in.
        avformat_find_stream_info(context, nullptr);
        facts = FactsOf(*context);
    }
    avformat_close_input(&context);
    return facts;
}

double ProbeMediaDuration(const std::string& path) {
    AVFormatContext* context = nullptr;
    if (avformat_open_input(&context, path.c_str(), nullptr, nullptr) < 0 || context == nullptr) {
        return 0;
    }
    avformat_find_stream_info(context, nullptr);
    // Stays -1 only when there is no video or audio stream; DurationOf gives 0 for an unknown
    // length.
    double duration = -1;
    if (const AVStream* stream = FirstVideoOrAudioStream(*context)) {
        duration = DurationOf(*context, *stream);
    } else {
        platform::LogInfo("not found a video stream.\n");
    }
    avformat_close_input(&context);
    return duration;
}

std::string FormatDurationText(double seconds) {
    if (seconds < 0) {
        return "--:--:--";
    }
    const int64_t whole = static_cast<int64_t>(seconds);
    char text[32];
    // The hours are not wrapped: 360000 seconds gives "100:00:00".
    std::snprintf(text, sizeof text, "%02d:%02d:%02d", static_cast<int>(whole / 3600),
                  static_cast<int>(whole % 3600 / 60), static_cast<int>(whole % 60));
    return text;
}
