#include "engine/ImageDispatcher.h"

#include <exception>
#include <system_error>

#include <Magick++.h>

#include "engine/ImageBoxText.h"
#include "engine/ImageFailure.h"
#include "engine/ImageMemoryEstimate.h"
#include "engine/MagickSetup.h"
#include "platform/Log.h"

ImageDispatcher::ImageDispatcher(ImageQueue& queue, EngineEventReceiver& receiver, std::string tempDir,
                                 SettingsSource settings, ImageJobRunner runner)
    : queue_(queue),
      receiver_(receiver),
      tempDir_(std::move(tempDir)),
      settings_(std::move(settings)),
      runner_(std::move(runner)),
      memory_([] {
          EnsureMagickInitialized();
          return static_cast<uint64_t>(Magick::ResourceLimits::memory());
      }) {}

ImageDispatcher::~ImageDispatcher() {
    Stop();
}

void ImageDispatcher::Start() {
    if (!thread_.joinable()) {
        thread_ = std::thread([this] { Run(); });
    }
}

void ImageDispatcher::Stop() {
    queue_.RequestStop();
    memory_.Stop();
    if (thread_.joinable()) {
        thread_.join();
    }
    for (Worker& worker : workers_) {
        worker.thread.join();
    }
    workers_.clear();
}

void ImageDispatcher::Run() {
    while (const std::optional<ImageQueue::TakenJob> taken = queue_.TakeNextJob()) {
        JoinFinishedWorkers();
        Dispatch(*taken);
    }
}

void ImageDispatcher::Dispatch(const ImageQueue::TakenJob& taken) {
    // A job waits here, still in the waiting list, until its pixels fit beside those of the running
    // jobs; the jobs behind it wait as well, so it is not passed by smaller ones.
    const uint64_t memory = EstimateImageMemory(taken.file.filePath);
    if (!memory_.Acquire(memory)) {
        return;
    }
    ImageJob job;
    job.taskId = taken.taskId;
    std::string setupError;
    try {
        job = MakeJob(taken);
    } catch (const std::exception& e) {
        setupError = e.what();
    }
    // Not started when the job was cancelled (or its row deleted) while it waited for memory; then no
    // row is told it was taken.
    const std::optional<std::stop_token> stop =
        queue_.StartImageJob(taken.taskId, std::make_unique<ImageJob>(job));
    if (!stop) {
        memory_.Release(memory);
        return;
    }
    job.stop = *stop;
    receiver_.PostEvent(ImageJobTaken{taken.taskId});
    if (!setupError.empty()) {
        memory_.Release(memory);
        PostFailure(taken.taskId, "cannot set the job up: " + setupError);
        return;
    }
    StartWorker(job, memory);
}

// A job that has a running place but no worker still ends through its result message.
void ImageDispatcher::PostFailure(int32_t taskId, const std::string& error) {
    ImageJobResult result;
    result.taskId = taskId;
    result.error = PlainImageFailure(ImageFailure::Other);
    result.detail = error;
    platform::LogWarning("image task %d: %s\n", taskId, error.c_str());
    receiver_.PostEvent(std::move(result));
}

ImageJob ImageDispatcher::MakeJob(const ImageQueue::TakenJob& taken) const {
    const ImageSettings settings = settings_();
    ImageJob job;
    job.sourcePath = taken.file.filePath;
    job.outputDir = settings.outputDir;
    job.compressType = settings.compressType;
    job.imageType = settings.imageType;
    job.taskId = taken.taskId;
    job.tempDir = tempDir_;
    job.ratioIndex = settings.ratioIndex;
    job.customSizeOn = settings.customSizeOn;
    job.boxWidth = ImageBoxValue(taken.boxWidth);
    job.boxHeight = ImageBoxValue(taken.boxHeight);
    job.frameDropOn = settings.frameDropOn;
    job.frameDropIndex = settings.frameDropIndex;
    job.resultPolicy = settings.resultPolicy;
    return job;
}

// The worker gets its own copy of the job, so the ImageJob kept in the queue can be freed whenever
// the result is handled, even before the worker thread has quite ended.
// The job's memory is given back when its worker ends, not when its result is handled: by then the
// library has let go of its pixels.
void ImageDispatcher::StartWorker(const ImageJob& job, uint64_t memory) {
    auto done = std::make_shared<std::atomic<bool>>(false);
    try {
        std::thread thread([this, job, done, memory] {
            RunImageWorker(job, runner_, receiver_);
            memory_.Release(memory);
            done->store(true);
        });
        workers_.push_back({std::move(thread), done});
    } catch (const std::system_error& e) {
        memory_.Release(memory);
        PostFailure(job.taskId, std::string("cannot start a worker: ") + e.what());
    }
}

void ImageDispatcher::JoinFinishedWorkers() {
    for (auto worker = workers_.begin(); worker != workers_.end();) {
        if (worker->done->load()) {
            worker->thread.join();
            worker = workers_.erase(worker);
        } else {
            ++worker;
        }
    }
}
