#pragma once

#include <atomic>
#include <functional>
#include <list>
#include <memory>
#include <string>
#include <thread>

#include "engine/ImageCompressor.h"
#include "engine/ImageMemoryBudget.h"
#include "engine/ImageQueue.h"
#include "engine/ImageSettings.h"
#include "engine/ImageWorker.h"

// The thread that starts image jobs: takes waiting jobs head first while fewer than three run and their
// pixel memory fits in the image library's limit (ImageMemoryBudget), fixes each job's settings at that
// moment and starts one ImageWorker thread per job. Results reach the receiver as ImageJobResult events;
// the receiver frees the running place (HandleImageJobResult).
class ImageDispatcher {
  public:
    using SettingsSource = std::function<ImageSettings()>;

    // `tempDir` holds the BMP method's intermediate files; `settings` is asked once for every job, for
    // its image options and output folder (the configuration store unless a front end or a test has
    // its own).
    ImageDispatcher(ImageQueue& queue, EngineEventReceiver& receiver, std::string tempDir,
                    SettingsSource settings = ReadImageSettings, ImageJobRunner runner = CompressImageJob);
    ~ImageDispatcher();
    ImageDispatcher(const ImageDispatcher&) = delete;
    ImageDispatcher& operator=(const ImageDispatcher&) = delete;

    void Start();
    // Stops taking jobs (the queue stays stopped), asks the running jobs to give up (through the queue,
    // which stops a single cancelled job the same way) and waits until the dispatcher and every worker
    // it started have ended; their results have been posted by then. A job that gave up fails as
    // stopped and leaves no output.
    void Stop();

  private:
    struct Worker {
        std::thread thread;
        std::shared_ptr<std::atomic<bool>> done;
    };

    void Run();
    void Dispatch(const ImageQueue::TakenJob& taken);
    ImageJob MakeJob(const ImageQueue::TakenJob& taken) const;
    void StartWorker(const ImageJob& job, uint64_t memory);
    void PostFailure(int32_t taskId, const std::string& error);
    void JoinFinishedWorkers();

    ImageQueue& queue_;
    EngineEventReceiver& receiver_;
    const std::string tempDir_;
    const SettingsSource settings_;
    const ImageJobRunner runner_;
    ImageMemoryBudget memory_;
    std::thread thread_;
    std::list<Worker> workers_;  // touched by the dispatcher thread, and by Stop once it has ended
};
