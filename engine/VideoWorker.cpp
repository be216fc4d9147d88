#include "engine/VideoWorker.h"

#include <utility>

#include "engine/EncoderCommand.h"
#include "engine/EncoderLocator.h"
#include "engine/EncoderOutputReader.h"
#include "engine/EngineLog.h"
#include "engine/OutputPath.h"
#include "engine/VideoJobSettings.h"
#include "settings/WorkingFolders.h"

namespace {

constexpr size_t kReadSize = 4096;

}  // namespace

VideoWorker::VideoWorker(VideoQueue& queue, EngineEventReceiver& receiver, VideoWorkerSetup setup)
    : queue_(queue), receiver_(receiver), setup_(std::move(setup)), thread_([this] { Run(); }) {}

VideoWorker::~VideoWorker() {
    Stop();
}

void VideoWorker::Stop() {
    queue_.RequestStop();
    {
        std::lock_guard lock(runningLock_);
        stopping_ = true;
        if (running_ != nullptr) {
            running_->Terminate();
        }
    }
    if (thread_.joinable()) {
        thread_.join();
    }
}

void VideoWorker::Run() {
    while (const auto taskId = queue_.TakeNextJob()) {
        receiver_.PostEvent(VideoJobTaken{*taskId});
        RunJob(*taskId);
    }
}

void VideoWorker::RunJob(int32_t taskId) {
    const auto file = queue_.FindFile(taskId);
    if (!file) {
        PostFailed(taskId, VideoFailure::SourceMissing, "the job has no file");
        return;
    }
    const auto settings = ResolveVideoJobSettings(taskId, queue_.FindParamRecord(taskId),
                                                  VideoUiValues::Of(queue_.UiOptions()));
    std::string encoderPath = setup_.encoderPath;
    if (encoderPath.empty()) {
        encoderPath = FindEncoder().value_or("");
    }
    if (encoderPath.empty()) {
        PostFailed(taskId, VideoFailure::EncoderNotStarted, "ffmpeg not found beside the program or on PATH");
        return;
    }
    const std::string outputPath = MakeUniqueOutputPath(OutputDir(), file->fileName, settings.extension);
    const auto command = BuildEncoderCommand(encoderPath, file->filePath, settings, outputPath);
    EngineLog("%s\n", command.text.c_str());
    auto encoder = platform::ChildProcess::Start(command.arguments);
    if (!encoder) {
        PostFailed(taskId, VideoFailure::EncoderNotStarted, encoder.error().message);
        return;
    }
    queue_.SetOutputPath(taskId, command.arguments.back());
    ReadEncoder(taskId, *encoder);
}

void VideoWorker::ReadEncoder(int32_t taskId, platform::ChildProcess& encoder) {
    {
        std::lock_guard lock(runningLock_);
        running_ = &encoder;
        if (stopping_) {
            encoder.Terminate();
        }
    }
    EncoderOutputReader reader(taskId, receiver_);
    char buffer[kReadSize];
    long count;
    while ((count = encoder.Read(buffer, sizeof buffer)) > 0) {
        reader.Consume(std::string_view(buffer, static_cast<size_t>(count)));
    }
    {
        std::lock_guard lock(runningLock_);
        running_ = nullptr;
    }
    reader.Finish(encoder.Wait());
}

void VideoWorker::PostFailed(int32_t taskId, VideoFailure reason, std::string detail) {
    receiver_.PostEvent(VideoFailedRecord{taskId, reason, std::move(detail)});
}

std::string VideoWorker::OutputDir() const {
    return setup_.outputDir ? setup_.outputDir() : GetOutputDir();
}
