#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/VideoMessages.h"
#include "platform/QueuedMessageReceiver.h"
#include "tests/support/RunFfmpeg.h"

// One message of the video engine with its record adopted, so that a test never leaks one.
struct VideoEvent {
    uint32_t message = 0;
    int32_t taskId = 0;
    std::unique_ptr<ProgressRecord> progress;
    std::unique_ptr<VideoFinishedRecord> finished;
    std::unique_ptr<VideoFailedRecord> failed;

    bool Ends() const { return message == kVideoFinishedMessage || message == kVideoFailedMessage; }
};

// Takes ownership of the record of a posted message.
VideoEvent AdoptVideoMessage(const PostedMessage& posted);

// The next message of the receiver, waiting at most a minute (a real encoder run may be slow on a
// loaded machine); nullopt when none came.
std::optional<VideoEvent> NextVideoEvent(QueuedMessageReceiver& receiver,
                                         std::chrono::seconds timeout = std::chrono::seconds(60));

// The messages of one job up to and including its finished or failed message.
std::vector<VideoEvent> EventsUntilEnd(QueuedMessageReceiver& receiver);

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
