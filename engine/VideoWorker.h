#pragma once

#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <thread>

#include "engine/EngineEvents.h"
#include "engine/VideoQueue.h"
#include "platform/Process.h"

struct VideoWorkerSetup {
    // The encoder program; empty: FindEncoder() for each job.
    std::string encoderPath;
    // The folder the results go to, asked anew for each job; empty: GetOutputDir().
    std::function<std::string()> outputDir;
};

// The thread that runs the video jobs of a VideoQueue one at a time: it takes the next job, starts the
// encoder on it and reads the encoder's output until it ends, posting the events of VideoMessages.h
// to the receiver, which must outlive the worker. It starts with the object.
class VideoWorker {
  public:
    VideoWorker(VideoQueue& queue, EngineEventReceiver& receiver, VideoWorkerSetup setup = {});
    ~VideoWorker();
    VideoWorker(const VideoWorker&) = delete;
    VideoWorker& operator=(const VideoWorker&) = delete;

    // Ends the thread and waits for it. A running encoder is terminated (its job is posted as failed);
    // jobs still waiting stay in the queue.
    void Stop();

  private:
    void Run();
    void RunJob(int32_t taskId);
    void ReadEncoder(int32_t taskId, platform::ChildProcess& encoder);
    void PostFailed(int32_t taskId, VideoFailure reason, std::string detail);
    std::string OutputDir() const;

    VideoQueue& queue_;
    EngineEventReceiver& receiver_;
    VideoWorkerSetup setup_;
    std::mutex runningLock_;
    platform::ChildProcess* running_ = nullptr;  // the encoder being read, for Stop
    bool stopping_ = false;                      // guarded by runningLock_
    std::thread thread_;
};
