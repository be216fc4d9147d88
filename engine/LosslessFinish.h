#pragma once

#include <chrono>
#include <optional>
#include <stop_token>
#include <string>

// The formats whose results get a lossless finishing pass by an optional optimiser program.
enum class FinishFormat { Png, Gif };

// The optimiser program of a format: "zopflipng" for PNG, "gifsicle" for GIF.
const char* FinishingProgramName(FinishFormat format);

// Runs the format's optimiser on a finished result, as a child process on files in tempDir that are
// removed again on every path. Gives the optimiser's output when the program was found, ended well before
// `budget` was used up, and wrote a smaller file of the same format; nullopt otherwise (a missing program,
// a failure, a time-out or a stop request all leave the result as it was, and the job goes on or stops
// as the caller decides).
std::optional<std::string> FinishLosslessly(FinishFormat format, const std::string& bytes,
                                            const std::string& tempDir, std::chrono::milliseconds budget,
                                            const std::stop_token& stop);
