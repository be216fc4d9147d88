#pragma once

#include <cstdint>
#include <optional>
#include <string>

// Playing time in seconds of the media file at path (UTF-8): the duration of its first video or audio
// stream, else the container's duration in whole seconds. 0 when the file cannot be opened as media or
// no duration is known; -1 when it has neither a video nor an audio stream.
double ProbeMediaDuration(const std::string& path);

// The duration text of a list row, "%02d:%02d:%02d" of the whole seconds (3725.9 gives "01:02:05").
// A negative duration (no video or audio stream) gives "--:--:--".
std::string FormatDurationText(double seconds);

// What a job needs to know of a media file before and after encoding it.
struct MediaFacts {
    int64_t durationMs = 0;  // the container's duration, else the longest stream's; 0 when unknown
    bool hasVideo = false;
    int width = 0;  // of the first video stream; 0 without one
    int height = 0;
};

// The facts of the media file at path; nullopt when it does not open as media.
std::optional<MediaFacts> ProbeMediaFacts(const std::string& path);
