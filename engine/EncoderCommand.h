#pragma once

#include <string>
#include <vector>

#include "engine/VideoJobSettings.h"

// One encoder run: the argument vector it is started with (program first) and the same command as one
// line of text, each path in quotation marks, for display and the log. The text is never executed.
struct EncoderCommand {
    std::vector<std::string> arguments;
    std::string text;
};

// "encoder" -y -i "source" [-s "W*H" | -vf pad=...] -vcodec h264 -acodec aac -preset P -crf N -ab B -ar R -ac
// C [codec arguments] "output", with the codec's encoder in place of h264 for H.265 and AV1. The source and
// output paths are made absolute, so a name like "-x.mp4", "-" or "pipe:x" reaches the encoder as a plain
// file and never as an option or a protocol. An odd frame size is made even: a chosen size grows by a pixel,
// an odd source is padded (padToEvenSize).
EncoderCommand BuildEncoderCommand(const std::string& encoderPath, const std::string& sourcePath,
                                   const VideoJobSettings& settings, const std::string& outputPath);
