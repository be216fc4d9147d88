#pragma once

// What the list feeder's threads report to the main window: files found for the lists and the
// durations of added videos. Posted by value through the window's mailbox.

#include <cstdint>
#include <string>
#include <variant>
#include <vector>

#include "engine/JobRecords.h"

// A file to add and the key that makes it one row however it was named: its canonical path.
struct FoundFile {
    FileEntry entry;
    std::string key;
};

// Where found files go: the video list, the image list, or each to the list that takes it.
enum class FoundFor { VideoList, ImageList, Sorted };

// A part of what one request found, in order; the request's last part has last set. A request for
// one list fills only that list's files.
struct FilesFound {
    FoundFor target = FoundFor::Sorted;
    std::vector<FoundFile> videos;
    std::vector<FoundFile> images;
    std::vector<std::string> refused;  // file names no list takes (sorted requests only)
    bool last = true;
};

// The probe of an added video ended: its playing time as ProbeMediaDuration gives it.
struct DurationProbed {
    int32_t taskId = 0;
    double seconds = 0;
};

using ListEvent = std::variant<FilesFound, DurationProbed>;
