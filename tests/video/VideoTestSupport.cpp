/*
 * Turns events taken from an EventQueue into flat VideoEvent values for the tests, and reads back
 * the streams of an encoded file with libavformat. NextVideoEvent waits for one event and converts
 * it with ToVideoEvent. EventsUntilEnd keeps calling NextVideoEvent until a finished or failed
 * event or a timeout, so the caller sees one job's events in the order they were posted.
 * WriteScript and ReadStreams stand apart from the event helpers.
 */
#include "VideoTestSupport.h"

#include <sys/stat.h>

#include <fstream>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
}

VideoEvent ToVideoEvent(const EngineEvent& posted) {
    VideoEvent event;
    event.message = MessageNumberOf(posted);
    event.taskId = TaskIdOf(posted);
    // The alternative the variant holds decides which one of the three optionals is set; any other
    // alternative leaves all three empty, and the event then carries only its message and task id.
    if (const auto* progress = std::get_if<ProgressRecord>(&posted)) {
        event.progress = *progress;
    } else if (const auto* finished = std::get_if<VideoFinishedRecord>(&posted)) {
        event.finished = *finished;
    } else if (const auto* failed = std::get_if<VideoFailedRecord>(&posted)) {
        event.failed = *failed;
    }
    return event;
}

std::optional<VideoEvent> NextVideoEvent(EventQueue<EngineEvent>& receiver, std::chrono::seconds timeout) {
    const auto posted = receiver.TakeFor(timeout);
    if (!posted) {
        return std::nullopt;
    }
    return ToVideoEvent(*posted);
}

std::vector<VideoEvent> EventsUntilEnd(EventQueue<EngineEvent>& receiver) {
    std::vector<VideoEvent> events;
    while (auto event = NextVideoEvent(receiver)) {
        // Read before the event is moved into the vector. A timeout also ends the loop, so the
        // last element is not always a finished or failed one, and the vector is empty when
        // nothing came.
        const bool ends = event->Ends();
        events.push_back(std::move(*event));
        if (ends) {
            break;
        }
    }
    return events;
}

void WriteScript(const std::filesystem::path& path, const std::string& body) {
    // The temporary stream is flushed and closed at the end of this statement, before chmod gives
    // the file mode 0755.
    std::ofstream(path) << "#!/bin/sh\n" << body;
    chmod(path.c_str(), 0755);
}

std::optional<MediaStreams> ReadStreams(const std::string& path) {
    AVFormatContext* context = nullptr;
    if (avformat_open_input(&context, path.c_str(), nullptr, nullptr) < 0) {
        return std::nullopt;
    }
    // Probes packets so that stream parameters the header leaves out get filled in.
    avformat_find_stream_info(context, nullptr);
    MediaStreams streams;
    for (unsigned i = 0; i < context->nb_streams; ++i) {
        const AVCodecParameters* codec = context->streams[i]->codecpar;
        // Only the first video stream and the first audio stream count. A file without audio keeps
        // audioCodec empty, which the tests compare against "".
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
