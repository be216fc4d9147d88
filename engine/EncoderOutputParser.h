#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// What one complete line of the encoder's diagnostic output tells.
struct EncoderOutputEvent {
    enum class Kind { Duration, Progress, Failed, Finished };
    Kind kind;
    int64_t milliseconds = 0;  // Duration (0 when the encoder prints N/A) and Progress

    bool operator==(const EncoderOutputEvent&) const = default;
};

struct EncoderOutputParse {
    std::vector<EncoderOutputEvent> events;  // in the order of the output
    std::string rest;                        // the unfinished last line, to be carried into the next call
    std::string lastDiagnostic;              // the last complete line that is not progress or a token
    // The last of those that tells an error and names its cause ("width not divisible by 2"), and the
    // last that only names the step that failed ("Error initializing output stream").
    std::string lastError;
    std::string genericError;
    std::string writeError;  // the last line that tells the output could not be written
    // The frame count and time of the last progress line ("120 00:00:04.80"): they change only when the
    // encoder moves on, while the rest of the line (speed, rate) changes with the clock.
    std::string progressMark;
};

// Parses the complete lines of carried + chunk. Lines end with "\n" or "\r" (the encoder rewrites its
// progress line with "\r"); the unfinished last piece comes back in rest, so a token cut between two
// reads is read whole with the next chunk. With endOfOutput the last piece counts as a complete line.
EncoderOutputParse ParseEncoderOutput(std::string_view carried, std::string_view chunk,
                                      bool endOfOutput = false);

// A time as the encoder prints it, [-]hours:minutes:seconds.fraction ("00:01:05.50" is 65,500 ms,
// "12.34" is 12,340 ms); nullopt for "N/A" or anything that is not such a time.
std::optional<int64_t> ParseEncoderTime(std::string_view text);
