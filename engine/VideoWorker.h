#pragma once

#include <cstdint>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

#include "engine/EncoderOutputReader.h"
#include "engine/EngineEvents.h"
#include "engine/MediaProbe.h"
#include "engine/VideoQueue.h"
#include "platform/Process.h"

struct VideoWorkerSetup {
    // The encoder program; empty: FindEncoder() for each job.
    std::string encoderPath;
    // The folder the results go to, asked anew for each job; empty: GetOutputDir().
    std::function<std::string()> outputDir;
};

class ClaimedFile;

// The thread that runs the video jobs of a VideoQueue one at a time: it takes the next job, starts the
// encoder on it and reads the encoder's output until it ends, checks the output and gives it its final
// name, posting the events of VideoMessages.h to the receiver, which must outlive the worker. It
// starts with the object.
class VideoWorker {
  public:
    VideoWorker(VideoQueue& queue, EngineEventReceiver& receiver, VideoWorkerSetup setup = {});
    ~VideoWorker();
    VideoWorker(const VideoWorker&) = delete;
    VideoWorker& operator=(const VideoWorker&) = delete;

    // Ends the thread and waits for it. A running encoder is terminated, its partial output removed and
    // its job posted as failed; jobs still waiting stay in the queue.
    void Stop();

  private:
    void Run();
    // Where a job's result goes and what it is named after.
    struct JobOutput {
        std::string dir;
        std::string fileName;
        std::string extension;
    };

    // How a job ended: failed with a reason, or finished with its last progress and its warning.
    struct JobEnd {
        std::optional<VideoFailure> failure;
        std::string detail;
        ProgressRecord progress;
        std::string warning;
    };

    void RunJob(int32_t taskId);
    JobEnd EncodeJob(int32_t taskId);
    EncoderRunEnd ReadEncoder(platform::ChildProcess& encoder, EncoderOutputReader& reader);
    // Checks the encoder's output and moves it to the first free name.
    JobEnd Publish(int32_t taskId, const JobOutput& output, ClaimedFile& partial,
                   const ProgressRecord& progress, int64_t sourceMs);
    static JobEnd FailedEnd(VideoFailure reason, std::string detail);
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
