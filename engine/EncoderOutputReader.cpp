/*
 * Carries the unfinished line from one chunk to the next, keeps the latest non-empty diagnostic
 * lines of each kind, and throttles progress posts with the injected clock. Consume and Finish
 * both pass their parses to Handle. Finish reads the last piece as a whole line, then picks the
 * failure in a fixed order: the failure token, a nonzero status, then a write error.
 */
#include "engine/EncoderOutputReader.h"

#include <utility>

namespace {

constexpr auto kProgressInterval = std::chrono::seconds(1);

// A parse that said nothing of a kind leaves the earlier line in place, so a later quiet chunk
// cannot erase an error.
void KeepIfSaid(std::string& kept, std::string&& said) {
    if (!said.empty()) {
        kept = std::move(said);
    }
}

}  // namespace

EncoderOutputReader::EncoderOutputReader(int32_t taskId, EngineEventReceiver& receiver, Clock clock)
    : receiver_(receiver), clock_(std::move(clock)) {
    progress_.taskId = taskId;
}

bool EncoderOutputReader::Consume(std::string_view chunk) {
    auto parse = ParseEncoderOutput(carried_, chunk);
    carried_ = std::move(parse.rest);
    // The comparison runs before the mark is replaced. For example, "120 00:00:04.80" seen twice
    // in a row does not count as moving.
    const bool moved =
        !parse.lastDiagnostic.empty() || (!parse.progressMark.empty() && parse.progressMark != progressMark_);
    KeepIfSaid(progressMark_, std::move(parse.progressMark));
    Handle(std::move(parse));
    return moved;
}

EncoderRunEnd EncoderOutputReader::Finish(int exitStatus) {
    // An empty chunk with endOfOutput set makes the carried piece count as a complete line.
    Handle(ParseEncoderOutput(carried_, {}, true));
    carried_.clear();
    EncoderRunEnd end;
    end.detail = Diagnostic();
    if (failureReported_) {
        end.failure = VideoFailure::EncoderReported;
    } else if (exitStatus != 0) {
        end.failure = VideoFailure::EncoderExited;
        // A child ended by a signal reads 128 + the signal, which the encoder's own exit status can read
        // too (it exits with 255 when asked to end), so the number is quoted as it is.
        const std::string status = "encoder exited with status " + std::to_string(exitStatus);
        end.detail = end.detail.empty() ? status : status + ": " + end.detail;
    } else if (!writeError_.empty()) {
        end.failure = VideoFailure::WriteFailed;
    }
    return end;
}

void EncoderOutputReader::Handle(EncoderOutputParse&& parse) {
    KeepIfSaid(lastDiagnostic_, std::move(parse.lastDiagnostic));
    KeepIfSaid(lastError_, std::move(parse.lastError));
    KeepIfSaid(genericError_, std::move(parse.genericError));
    KeepIfSaid(writeError_, std::move(parse.writeError));
    for (const auto& event : parse.events) {
        using Kind = EncoderOutputEvent::Kind;
        switch (event.kind) {
            case Kind::Duration:
                // Only the first announced duration is used; later Duration lines are ignored.
                if (!durationKnown_) {
                    durationKnown_ = true;
                    progress_.durationMs = event.milliseconds;
                }
                break;
            case Kind::Progress:
                PostProgress(event.milliseconds);
                break;
            case Kind::Failed:
                failureReported_ = true;
                break;
            case Kind::Finished:
                break;
        }
    }
}

void EncoderOutputReader::PostProgress(int64_t timeMs) {
    // The time is stored even when the post is skipped, so Progress() always holds the latest
    // time.
    progress_.timeMs = timeMs;
    const auto now = clock_();
    // The first progress always posts. With a post at 0 s, one at 0.6 s is dropped and one at 1.0
    // s posts.
    if (progressPosted_ && now - lastProgressPost_ < kProgressInterval) {
        return;
    }
    progressPosted_ = true;
    lastProgressPost_ = now;
    receiver_.PostEvent(progress_);
}

const std::string& EncoderOutputReader::Diagnostic() const {
    for (const std::string* said : {&writeError_, &lastError_, &genericError_}) {
        if (!said->empty()) {
            return *said;
        }
    }
    return lastDiagnostic_;
}
