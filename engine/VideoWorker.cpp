#include "engine/VideoWorker.h"

#include <chrono>
#include <cstdio>
#include <string_view>
#include <utility>

#include "engine/ClaimedFile.h"
#include "engine/EncoderCommand.h"
#include "engine/EncoderLocator.h"
#include "engine/OutputPath.h"
#include "engine/VideoFailureText.h"
#include "engine/VideoJobSettings.h"
#include "platform/Log.h"
#include "settings/WorkingFolders.h"

namespace {

constexpr size_t kReadSize = 4096;
// How often a quiet encoder is looked at: a stall or an ignored stop is acted on this much late at most.
constexpr auto kCheckInterval = std::chrono::milliseconds(200);

bool HasOddSide(const std::optional<MediaFacts>& source) {
    return source && (source->width % 2 != 0 || source->height % 2 != 0);
}

// Reads the encoder's output until it ends, ending an encoder that stalls or does not act on a stop.
void ReadUntilEnd(platform::ChildProcess& encoder, EncoderOutputReader& reader, EncoderWatch& watch,
                  const std::stop_token& stop) {
    char buffer[kReadSize];
    for (;;) {
        if (encoder.WaitForOutput(kCheckInterval)) {
            const long count = encoder.Read(buffer, sizeof buffer);
            if (count <= 0) {
                return;
            }
            if (reader.Consume(std::string_view(buffer, static_cast<size_t>(count)))) {
                watch.Moved(std::chrono::steady_clock::now());
            }
        }
        switch (watch.Check(std::chrono::steady_clock::now(), stop.stop_requested())) {
            case EncoderWatch::Action::Terminate:
                platform::LogWarning("the encoder shows no progress; ending it\n");
                encoder.Terminate();
                break;
            case EncoderWatch::Action::Kill:
                platform::LogWarning("the encoder did not end when asked to; killing it\n");
                encoder.Kill();
                break;
            case EncoderWatch::Action::None:
                break;
        }
    }
}

std::string Seconds(std::chrono::milliseconds duration) {
    const auto seconds = std::chrono::duration<double>(duration).count();
    char text[32];
    std::snprintf(text, sizeof text, "%.3g s", seconds);
    return text;
}

}  // namespace

VideoWorker::VideoWorker(VideoQueue& queue, EngineEventReceiver& receiver, VideoWorkerSetup setup)
    : queue_(queue), receiver_(receiver), setup_(std::move(setup)), thread_([this] { Run(); }) {}

VideoWorker::~VideoWorker() {
    Stop();
}

void VideoWorker::Stop() {
    // Stops the running run too, through its stop token.
    queue_.RequestStop();
    if (thread_.joinable()) {
        thread_.join();
    }
}

void VideoWorker::Run() {
    while (const auto run = queue_.TakeNextJob()) {
        receiver_.PostEvent(VideoJobTaken{run->taskId});
        RunJob(*run);
    }
}

void VideoWorker::RunJob(const VideoRun& run) {
    const int32_t taskId = run.taskId;
    const JobEnd end = EncodeJob(run);
    if (end.failure) {
        PostFailed(taskId, *end.failure, end.detail);
        return;
    }
    receiver_.PostEvent(VideoFinishedRecord{taskId, end.progress, end.warning, end.kept});
}

// The encoder writes under a hidden partial name; only a checked result gets its final name, and the
// partial file goes with `partial` on every other way out of this function, before the end is posted.
VideoWorker::JobEnd VideoWorker::EncodeJob(const VideoRun& run) {
    const int32_t taskId = run.taskId;
    // Everything the job is made of is read at once: its part of the queue under one lock, and
    // configure.ini in one reading.
    const VideoQueue::JobSnapshot job = queue_.SnapshotJob(taskId);
    if (!job.file) {
        return FailedEnd(VideoFailure::SourceMissing, "the job has no file");
    }
    const FileEntry& file = *job.file;
    const std::string encoderPath =
        setup_.encoderPath.empty() ? FindEncoder().value_or("") : setup_.encoderPath;
    if (encoderPath.empty()) {
        return FailedEnd(VideoFailure::EncoderNotStarted, "ffmpeg not found beside the program or on PATH");
    }
    const ConfigSnapshot config = setup_.config ? setup_.config() : ConfigSnapshot::Read();
    auto settings = ResolveVideoJobSettings(config, taskId, job.record, job.ui);
    const JobOutput output = OutputOf(file, settings, config);
    const std::optional<MediaFacts> source = ProbeMediaFacts(file.filePath);
    // H.264 in 4:2:0 takes only even frame sizes.
    settings.padToEvenSize = HasOddSide(source);
    if (std::string misfit = CodecMisfit(settings, source ? source->width : 0, source ? source->height : 0);
        !misfit.empty()) {
        return FailedEnd(VideoFailure::CodecUnfit, std::move(misfit));
    }

    ClaimedFile partial;
    int attempt = 0;
    if (const auto claimed = partial.Claim(
            [&] { return PartialOutputPath(output.dir, output.fileName, output.extension, ++attempt); });
        !claimed) {
        return FailedEnd(VideoFailure::WriteFailed, claimed.error().message);
    }
    partial.Close();
    if (run.stop.stop_requested()) {
        return FailedEnd(VideoFailure::Stopped, "stopped before the encoder started");
    }
    const auto command = BuildEncoderCommand(encoderPath, file.filePath, settings, partial.path());
    platform::LogInfo("%s\n", command.text.c_str());
    auto encoder = platform::ChildProcess::Start(command.arguments);
    if (!encoder) {
        return FailedEnd(VideoFailure::EncoderNotStarted, encoder.error().message);
    }
    EncoderOutputReader reader(taskId, receiver_);
    const EncoderRunEnd encoded = ReadEncoder(*encoder, reader, run.stop);
    if (encoded.failure) {
        return FailedEnd(*encoded.failure, encoded.detail);
    }
    // A stop that came after the encoder had ended still means the result is not wanted.
    if (run.stop.stop_requested()) {
        return FailedEnd(VideoFailure::Stopped, "stopped after the encoder had ended");
    }
    const int64_t sourceMs =
        source && source->durationMs > 0 ? source->durationMs : reader.Progress().durationMs;
    return Publish(taskId, output, partial, reader.Progress(), sourceMs);
}

EncoderRunEnd VideoWorker::ReadEncoder(platform::ChildProcess& encoder, EncoderOutputReader& reader,
                                       const std::stop_token& stop) const {
    const EncoderLimits& limits = setup_.encoderLimits;
    EncoderWatch watch(limits, std::chrono::steady_clock::now());
    {
        // Runs at once when the stop came before the encoder started. The callback is gone before
        // the encoder is waited for, so the process id it signals is never one that was reaped and reused.
        std::stop_callback terminate(stop, [&encoder] { encoder.Terminate(); });
        ReadUntilEnd(encoder, reader, watch, stop);
    }
    const bool stopped = stop.stop_requested();
    const platform::ChildProcess::Exit exit = encoder.AwaitExit(limits.exitGrace);
    if (exit.forced) {
        platform::LogWarning("the encoder ended its output but did not exit; it was ended\n");
    }
    EncoderRunEnd end = reader.Finish(exit.status);
    if (stopped) {
        end.failure = VideoFailure::Stopped;
    } else if (watch.Stalled() || exit.forced) {
        end.failure = VideoFailure::EncoderStalled;
        end.detail = watch.Stalled() ? "no progress from the encoder for " + Seconds(limits.stall)
                                     : "the encoder ended its output but did not exit";
    }
    return end;
}

VideoWorker::JobEnd VideoWorker::Publish(int32_t taskId, const JobOutput& output, ClaimedFile& partial,
                                         const ProgressRecord& progress, int64_t sourceMs) {
    const auto written = ProbeMediaFacts(partial.path());
    if (!written || written->durationMs <= 0) {
        return FailedEnd(VideoFailure::OutputInvalid, "the output does not open as media with a duration");
    }
    const auto kept = ApplyResultPolicy(partial.path(), output.sourcePath, output.policy);
    if (!kept) {
        return FailedEnd(VideoFailure::WriteFailed, kept.error().message);
    }
    if (const auto named = partial.MoveToFreeName(
            [&] { return MakeUniqueOutputPath(output.dir, output.fileName, output.extension); });
        !named) {
        return FailedEnd(VideoFailure::WriteFailed, named.error().message);
    }
    queue_.SetOutputPath(taskId, partial.path());
    JobEnd end;
    end.progress = progress;
    end.kept = *kept;
    end.warning = TruncationWarning(sourceMs, written->durationMs);
    if (!end.warning.empty()) {
        platform::LogWarning("%s: %s\n", partial.path().c_str(), end.warning.c_str());
    }
    return end;
}

VideoWorker::JobEnd VideoWorker::FailedEnd(VideoFailure reason, std::string detail) {
    JobEnd end;
    end.failure = reason;
    end.detail = std::move(detail);
    return end;
}

void VideoWorker::PostFailed(int32_t taskId, VideoFailure reason, std::string detail) {
    std::string message = PlainVideoFailure(reason, detail);
    if (message == detail) {
        detail.clear();  // the plain words are the whole story; the row shows them once
    }
    platform::LogWarning("video job %d failed: %s (%s)\n", taskId, message.c_str(), detail.c_str());
    receiver_.PostEvent(VideoFailedRecord{taskId, reason, std::move(detail), std::move(message)});
}

VideoWorker::JobOutput VideoWorker::OutputOf(const FileEntry& file, const VideoJobSettings& settings,
                                             const ConfigSnapshot& config) const {
    JobOutput output;
    output.dir = setup_.outputDir ? setup_.outputDir() : GetOutputDir(config);
    output.fileName = file.fileName;
    output.extension = settings.extension;
    output.sourcePath = file.filePath;
    output.policy = setup_.resultPolicy ? setup_.resultPolicy() : ResultPolicyFrom(config);
    return output;
}
