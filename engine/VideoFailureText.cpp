/*
 * Turns a video failure kind and the encoder's text into one plain sentence, and builds the
 * warning for a shortened output. PlainVideoFailure first answers for the kinds whose meaning is
 * fixed. It then searches the encoder's text for known phrases: disk space, permission, damage,
 * missing file, and finally a missing encoder. Only after that does it answer for the remaining
 * kinds, ending with a general sentence. Because of this order, a "No space left on device" in the
 * detail of an EncoderExited failure wins over that kind's own sentence.
 */
#include "engine/VideoFailureText.h"

#include <cstdio>
#include <initializer_list>
#include <string_view>

namespace {

// True when any of the words appears anywhere in the detail; the match is case-sensitive.
bool Says(const std::string& detail, std::initializer_list<std::string_view> words) {
    for (std::string_view word : words) {
        if (detail.find(word) != std::string::npos) {
            return true;
        }
    }
    return false;
}

// The codec whose encoder this ffmpeg lacks ("Unknown encoder 'libx265'"), in the settings' words.
std::string MissingEncoder(const std::string& detail) {
    constexpr std::string_view kUnknown = "Unknown encoder '";
    const size_t start = detail.find(kUnknown);
    if (start == std::string::npos) {
        return {};
    }
    const size_t nameStart = start + kUnknown.size();
    // The name runs up to the next quote; without a closing quote, find gives npos and the rest of
    // the detail is taken. For example, "Unknown encoder 'libx265'" gives name libx265 and codec
    // H.265.
    const std::string name = detail.substr(nameStart, detail.find('\'', nameStart) - nameStart);
    const std::string codec = name == "libx265" ? "H.265" : name == "libsvtav1" ? "AV1" : name;
    return "this ffmpeg has no " + codec + " encoder (" + name + "): choose H.264 in the settings";
}

// What the encoder's words tell, when they tell something a user can act on.
const char* PlainCause(const std::string& detail) {
    // When the text holds several phrases, the order of these checks decides which one is
    // reported: disk space, then permission, then damage, then missing file.
    if (Says(detail, {"No space left on device", "Disk quota exceeded"})) {
        return "no space left on the disk";
    }
    if (Says(detail, {"Permission denied", "Read-only file system", "Operation not permitted"})) {
        return "no permission to read the file or to write into the output folder";
    }
    if (Says(detail, {"Invalid data found", "moov atom not found", "could not find codec parameters",
                      "does not contain any stream", "Invalid NAL", "End of file", "truncated"})) {
        return "the file is damaged, incomplete or not a video";
    }
    if (Says(detail, {"No such file or directory"})) {
        return "the file or the output folder is no longer there";
    }
    return nullptr;
}

}  // namespace

std::string PlainVideoFailure(VideoFailure reason, const std::string& detail) {
    // These say all there is to say; the encoder's words (if any) are about something else.
    switch (reason) {
        case VideoFailure::Stopped:
            return "stopped before it was finished";
        case VideoFailure::EncoderNotStarted:
            return "the video encoder (ffmpeg) could not be started";
        case VideoFailure::SourceMissing:
            return "the file is no longer in the list";
        case VideoFailure::CodecUnfit:
            // The detail is returned unchanged, so for this kind it must already be a sentence
            // meant for the user.
            return detail;
        case VideoFailure::EncoderStalled:
            return "the video encoder stopped responding and was ended";
        // Every other kind goes on to the searches in the encoder's text.
        default:
            break;
    }
    if (const char* cause = PlainCause(detail)) {
        return cause;
    }
    if (std::string missing = MissingEncoder(detail); !missing.empty()) {
        return missing;
    }
    switch (reason) {
        case VideoFailure::EncoderExited:
            return "the video encoder stopped unexpectedly";
        case VideoFailure::WriteFailed:
            return "the result could not be written into the output folder";
        case VideoFailure::OutputInvalid:
            return "the video encoder wrote no playable video";
        default:
            break;
    }
    return "the video encoder could not convert this file";
}

std::string TruncationWarning(int64_t sourceMs, int64_t outputMs) {
    const int64_t missing = sourceMs - outputMs;
    // The warning needs both durations known (positive), more than 1000 ms missing and more than
    // 5% missing (missing * 20 > source). Source 60000 with output 56000 warns (80000 > 60000),
    // while output 58000 does not (40000 <= 60000).
    if (sourceMs <= 0 || outputMs <= 0 || missing <= 1000 || missing * 20 <= sourceMs) {
        return {};
    }
    char text[160];
    std::snprintf(text, sizeof text, "only %.2f s of %.2f s came out: the source is probably cut off",
                  static_cast<double>(outputMs) / 1000.0, static_cast<double>(sourceMs) / 1000.0);
    return text;
}
