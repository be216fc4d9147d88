#include "VideoTestSupport.h"

#include <sys/stat.h>

#include <fstream>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
}

VideoEvent AdoptVideoMessage(const PostedMessage& posted) {
    VideoEvent event;
    event.message = posted.message;
    switch (posted.message) {
        case kVideoProgressMessage:
            event.progress.reset(reinterpret_cast<ProgressRecord*>(posted.wParam));
            event.taskId = event.progress->taskId;
            break;
        case kVideoFinishedMessage:
            event.finished.reset(reinterpret_cast<VideoFinishedRecord*>(posted.wParam));
            event.taskId = event.finished->taskId;
            break;
        case kVideoFailedMessage:
            event.failed.reset(reinterpret_cast<VideoFailedRecord*>(posted.wParam));
            event.taskId = event.failed->taskId;
            break;
        default:
            event.taskId = static_cast<int32_t>(posted.wParam);
            break;
    }
    return event;
}

std::optional<VideoEvent> NextVideoEvent(QueuedMessageReceiver& receiver, std::chrono::seconds timeout) {
    const auto posted = receiver.TakeFor(timeout);
    if (!posted) {
        return std::nullopt;
    }
    return AdoptVideoMessage(*posted);
}

std::vector<VideoEvent> EventsUntilEnd(QueuedMessageReceiver& receiver) {
    std::vector<VideoEvent> events;
    while (auto event = NextVideoEvent(receiver)) {
        const bool ends = event->Ends();
        events.push_back(std::move(*event));
        if (ends) {
            break;
        }
    }
    return events;
}

void WriteScript(const std::filesystem::path& path, const std::string& body) {
    std::ofstream(path) << "#!/bin/sh\n" << body;
    chmod(path.c_str(), 0755);
}

std::optional<MediaStreams> ReadStreams(const std::string& path) {
    AVFormatContext* context = nullptr;
    if (avformat_open_input(&context, path.c_str(), nullptr, nullptr) < 0) {
        return std::nullopt;
    }
    avformat_find_stream_info(context, nullptr);
    MediaStreams streams;
    for (unsigned i = 0; i < context->nb_streams; ++i) {
        const AVCodecParameters* codec = context->streams[i]->codecpar;
        if (codec->codec_type == AVMEDIA_TYPE_VIDEO && streams.videoCodec.empty()) {
            streams.videoCodec = avcodec_get_name(codec->codec_id);
            streams.width = codec->width;
            streams.height = codec->height;
        } else if (codec->codec_type == AVMEDIA_TYPE_AUDIO && streams.audioCodec.empty()) {
            streams.audioCodec = avcodec_get_name(codec->codec_id);
        }
    }
    avformat_close_input(&context);
    return streams;
}
