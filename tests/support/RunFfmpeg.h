#pragma once

#include <string>
#include <vector>

#include "engine/EncoderLocator.h"
#include "platform/Process.h"

// Runs the real encoder with these arguments after "-y -loglevel error"; true when it succeeded.
// Tests use it to make the media files they compress.
inline bool RunFfmpeg(const std::vector<std::string>& arguments) {
    const auto encoder = FindEncoder();
    if (!encoder) {
        return false;
    }
    std::vector<std::string> command = {*encoder, "-y", "-loglevel", "error"};
    command.insert(command.end(), arguments.begin(), arguments.end());
    auto process = platform::ChildProcess::Start(command);
    if (!process) {
        return false;
    }
    char buffer[4096];
    while (process->Read(buffer, sizeof buffer) > 0) {
    }
    return process->Wait() == 0;
}
