#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/EngineEvents.h"
#include "platform/EventQueue.h"
#include "tests/support/RunFfmpeg.h"

// One event of the video engine, by its message number, with its record where it has one.
struct VideoEvent {
    uint32_t message = 0;
    int32_t taskId = 0;
    std::optional<ProgressRecord> progress;
    std::optional<VideoFinishedRecord> finished;
    std::optional<VideoFailedRecord> failed;

    bool Ends() const { return message == kVideoFinishedMessage || message == kVideoFailedMessage; }
};

VideoEvent ToVideoEvent(const EngineEvent& event);

// The next event of the receiver, waiting at most a minute (a real encoder run may be slow on a
// loaded machine); nullopt when none came.
std::optional<VideoEvent> NextVideoEvent(EventQueue<EngineEvent>& receiver,
                                         std::chrono::seconds timeout = std::chrono::seconds(60));

// The events of one job up to and including its finished or failed one.
std::vector<VideoEvent> EventsUntilEnd(EventQueue<EngineEvent>& receiver);

// Writes an executable shell script.
void WriteScript(const std::filesystem::path& path, const std::string& body);

// Codec names and frame size of a media file, read with libavformat.
struct MediaStreams {
    std::string videoCodec;
    std::string audioCodec;
    int width = 0;
    int height = 0;
};
std::optional<MediaStreams> ReadStreams(const std::string& path);
