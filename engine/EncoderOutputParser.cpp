#include "engine/EncoderOutputParser.h"

#include <algorithm>
#include <initializer_list>

namespace {

constexpr std::string_view kDurationToken = "Duration:";
constexpr std::string_view kTimeToken = "time=";
constexpr std::string_view kFrameToken = "frame=";
constexpr std::string_view kFailedToken = "Conversion failed";
constexpr std::string_view kFinishedToken = "muxing overhead:";
// An unfinished line longer than this is cut to its tail, so output without line ends cannot grow the
// carried text without bound.
constexpr size_t kMaxCarried = 64 * 1024;

// A run of decimal digits; nullopt when empty or holding anything else.
std::optional<int64_t> ParseDigits(std::string_view text) {
    if (text.empty() || text.size() > 12) {
        return std::nullopt;
    }
    int64_t value = 0;
    for (char c : text) {
        if (c < '0' || c > '9') {
            return std::nullopt;
        }
        value = value * 10 + (c - '0');
    }
    return value;
}

// The fraction of a second after the point, in milliseconds: ".5" and ".50" are 500, ".34" is 340.
std::optional<int64_t> ParseFraction(std::string_view digits) {
    if (!ParseDigits(digits)) {
        return std::nullopt;
    }
    int64_t milliseconds = 0;
    for (size_t i = 0; i < 3; ++i) {
        milliseconds = milliseconds * 10 + (i < digits.size() ? digits[i] - '0' : 0);
    }
    return milliseconds;
}

std::optional<int64_t> ParseSeconds(std::string_view text) {
    const auto point = text.find('.');
    const auto whole = ParseDigits(text.substr(0, point));
    if (!whole) {
        return std::nullopt;
    }
    int64_t milliseconds = *whole * 1000;
    if (point != std::string_view::npos && point + 1 < text.size()) {
        const auto fraction = ParseFraction(text.substr(point + 1));
        if (!fraction) {
            return std::nullopt;
        }
        milliseconds += *fraction;
    }
    return milliseconds;
}

// The value that follows token in line, up to the first character in stops (or the end).
std::string_view ValueAfter(std::string_view line, size_t tokenEnd, std::string_view stops) {
    std::string_view value = line.substr(tokenEnd);
    value.remove_prefix(std::min(value.find_first_not_of(' '), value.size()));
    return value.substr(0, value.find_first_of(stops));
}

// Lines that quote file names ("Input #0, mov, from 'name':") are not read for tokens: a file named
// "Conversion failed.mp4" must not end its own job.
bool QuotesFileName(std::string_view line) {
    return line.starts_with("Input #") || line.starts_with("Output #");
}

bool HasAny(std::string_view line, std::initializer_list<std::string_view> words) {
    return std::any_of(words.begin(), words.end(),
                       [line](std::string_view word) { return line.find(word) != std::string_view::npos; });
}

bool TellsAnError(std::string_view line) {
    return HasAny(line, {"rror", "Invalid", "No such", "denied", "not divisible", "Could not", "Cannot",
                         "Unable", "not supported", "Unsupported", "No space", "failed"});
}

// Lines the encoder prints after the line that tells the cause, naming only the step that failed.
bool IsGenericError(std::string_view line) {
    return HasAny(
        line, {"Error initializing output stream", "maybe incorrect parameters",
               "Error while processing the decoded data", "Error opening output files", "Exiting normally"});
}

// Writing the output failed (full disk, lost folder...): the result is damaged even when the encoder
// goes on to print its closing statistics and exits with status 0.
bool TellsAWriteError(std::string_view line) {
    return HasAny(
        line, {"Error writing trailer", "av_interleaved_write_frame()", "Error closing file",
               "Error muxing a packet", "Error submitting a packet to the muxer", "No space left on device"});
}

void ParseLine(std::string_view line, EncoderOutputParse& parse) {
    if (line.empty() || QuotesFileName(line)) {
        return;
    }
    bool progress = false;
    using Kind = EncoderOutputEvent::Kind;
    if (const auto at = line.find(kDurationToken); at != std::string_view::npos) {
        const auto value = ValueAfter(line, at + kDurationToken.size(), ", ");
        parse.events.push_back({Kind::Duration, ParseEncoderTime(value).value_or(0)});
    }
    if (const auto at = line.find(kTimeToken); at != std::string_view::npos) {
        progress = true;
        const auto timeText = ValueAfter(line, at + kTimeToken.size(), " ");
        if (const auto time = ParseEncoderTime(timeText)) {
            parse.events.push_back({Kind::Progress, std::max<int64_t>(*time, 0)});
        }
        const auto frame = line.find(kFrameToken);
        parse.progressMark =
            std::string(frame == std::string_view::npos ? std::string_view()
                                                        : ValueAfter(line, frame + kFrameToken.size(), " "));
        parse.progressMark.append(" ").append(timeText);
    }
    bool token = false;
    if (line.find(kFailedToken) != std::string_view::npos) {
        parse.events.push_back({Kind::Failed});
        token = true;
    }
    if (line.find(kFinishedToken) != std::string_view::npos) {
        parse.events.push_back({Kind::Finished});
        token = true;
    }
    // The line before the failure token says what went wrong; the token line itself says nothing more.
    if (!progress && !token) {
        parse.lastDiagnostic = line;
        if (TellsAWriteError(line)) {
            parse.writeError = line;
        }
        if (TellsAnError(line)) {
            (IsGenericError(line) ? parse.genericError : parse.lastError) = line;
        }
    }
}

}  // namespace

std::optional<int64_t> ParseEncoderTime(std::string_view text) {
    const bool negative = text.starts_with('-');
    if (negative) {
        text.remove_prefix(1);
    }
    int64_t milliseconds = 0;
    size_t fields = 0;
    for (;; ++fields) {
        const auto colon = text.find(':');
        if (colon == std::string_view::npos) {
            break;
        }
        const auto value = ParseDigits(text.substr(0, colon));
        if (!value || fields == 2) {
            return std::nullopt;
        }
        milliseconds = (milliseconds + *value) * 60;
        text.remove_prefix(colon + 1);
    }
    const auto seconds = ParseSeconds(text);
    if (!seconds) {
        return std::nullopt;
    }
    milliseconds = milliseconds * 1000 + *seconds;
    return negative ? -milliseconds : milliseconds;
}

EncoderOutputParse ParseEncoderOutput(std::string_view carried, std::string_view chunk, bool endOfOutput) {
    std::string text;
    text.reserve(carried.size() + chunk.size());
    text.append(carried).append(chunk);
    EncoderOutputParse parse;
    std::string_view remaining = text;
    for (auto end = remaining.find_first_of("\r\n"); end != std::string_view::npos;
         end = remaining.find_first_of("\r\n")) {
        ParseLine(remaining.substr(0, end), parse);
        remaining.remove_prefix(end + 1);
    }
    if (endOfOutput) {
        ParseLine(remaining, parse);
    } else {
        parse.rest = remaining.substr(remaining.size() > kMaxCarried ? remaining.size() - kMaxCarried : 0);
    }
    return parse;
}
