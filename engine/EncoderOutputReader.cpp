#include "engine/EncoderOutputReader.h"

#include <utility>

namespace {

constexpr auto kProgressInterval = std::chrono::seconds(1);

}  // namespace

EncoderOutputReader::EncoderOutputReader(int32_t taskId, EngineEventReceiver& receiver, Clock clock)
    : receiver_(receiver), clock_(std::move(clock)) {
    progress_.taskId = taskId;
}

void EncoderOutputReader::Consume(std::string_view chunk) {
    auto parse = ParseEncoderOutput(carried_, chunk);
    carried_ = std::move(parse.rest);
    Handle(std::move(parse));
}

void EncoderOutputReader::Finish(int exitStatus) {
    Handle(ParseEncoderOutput(carried_, {}, true));
    carried_.clear();
    if (ended_) {
        return;
    }
    if (exitStatus == 0) {
        PostFinished();
    } else {
        std::string detail = "encoder exited with status " + std::to_string(exitStatus);
        if (!Diagnostic().empty()) {
            detail += ": " + Diagnostic();
        }
        PostFailed(VideoFailure::EncoderExited, std::move(detail));
    }
}

void EncoderOutputReader::Handle(EncoderOutputParse&& parse) {
    if (!parse.lastDiagnostic.empty()) {
        lastDiagnostic_ = std::move(parse.lastDiagnostic);
    }
    if (!parse.lastError.empty()) {
        lastError_ = std::move(parse.lastError);
    }
    bool failed = false;
    bool finished = false;
    for (const auto& event : parse.events) {
        using Kind = EncoderOutputEvent::Kind;
        switch (event.kind) {
            case Kind::Duration:
                if (!durationKnown_) {
                    durationKnown_ = true;
                    progress_.durationMs = event.milliseconds;
                }
                break;
            case Kind::Progress:
                PostProgress(event.milliseconds);
                break;
            case Kind::Failed:
                failed = true;
                break;
            case Kind::Finished:
                finished = true;
                break;
        }
    }
    // A run ends once. When one chunk holds both tokens the failure wins: the encoder prints its
    // closing statistics even for a conversion that failed.
    if (failed) {
        const std::string& why = Diagnostic();
        PostFailed(VideoFailure::EncoderReported,
                   why.empty() ? "Conversion failed" : "Conversion failed: " + why);
    } else if (finished) {
        PostFinished();
    }
}

void EncoderOutputReader::PostProgress(int64_t timeMs) {
    if (ended_) {
        return;
    }
    progress_.timeMs = timeMs;
    const auto now = clock_();
    if (progressPosted_ && now - lastProgressPost_ < kProgressInterval) {
        return;
    }
    progressPosted_ = true;
    lastProgressPost_ = now;
    receiver_.PostEvent(progress_);
}

void EncoderOutputReader::PostFinished() {
    if (ended_) {
        return;
    }
    ended_ = true;
    receiver_.PostEvent(VideoFinishedRecord{progress_.taskId, progress_});
}

void EncoderOutputReader::PostFailed(VideoFailure reason, std::string detail) {
    if (ended_) {
        return;
    }
    ended_ = true;
    receiver_.PostEvent(VideoFailedRecord{progress_.taskId, reason, std::move(detail)});
}
