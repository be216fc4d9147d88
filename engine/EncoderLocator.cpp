/*
 * Looks the encoder up by its program name through the shared program search.
 */
#include "engine/EncoderLocator.h"

#include "engine/ProgramLocator.h"

std::optional<std::string> FindEncoder() {
    return FindProgram("ffmpeg");
}
