#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <thread>

#include "engine/EncoderOutputReader.h"
#include "engine/EncoderWatch.h"
#include "engine/EngineEvents.h"
#include "engine/MediaProbe.h"
#include "engine/ResultPolicy.h"
#include "engine/VideoJobSettings.h"
#include "engine/VideoQueue.h"
#include "platform/Process.h"

struct VideoWorkerSetup {
    // The encoder program; empty: FindEncoder() for each job.
    std::string encoderPath;
    // The folder the results go to, asked anew for each job; empty: the job's configuration.
    std::function<std::string()> outputDir;
    // What becomes of a larger result and of the dates, asked for each job; empty: the job's
    // configuration.
    std::function<ResultPolicy()> resultPolicy;
    // The configuration a job reads its settings from, asked once when the job is taken; empty:
    // configure.ini as it is then.
    std::function<ConfigSnapshot()> config;
    // When a running encoder that shows no progress, or does not exit, is ended.
    EncoderLimits encoderLimits;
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
    // its job posted as failed; jobs still waiting stay in the queue. A single run is stopped through
    // VideoQueue::CancelVideoJob in the same way, and the worker goes on with the next job.
    void Stop();

  private:
    void Run();
    // Where a job's result goes, what it is named after and what becomes of it.
    struct JobOutput {
        std::string dir;
        std::string fileName;
        std::string extension;
        std::string sourcePath;
        ResultPolicy policy;
    };

    // How a job ended: failed with a reason, or finished with its last progress and its warning.
    struct JobEnd {
        std::optional<VideoFailure> failure;
        std::string detail;
        ProgressRecord progress;
        std::string warning;
        bool kept = false;  // the result gave way to a copy of the source
    };

    void RunJob(const VideoRun& run);
    JobEnd EncodeJob(const VideoRun& run);
    // Reads the encoder until it ends; a stop of the run terminates it and fails the run as stopped, and
    // an encoder that shows no progress or does not exit is ended and fails the run as stalled.
    EncoderRunEnd ReadEncoder(platform::ChildProcess& encoder, EncoderOutputReader& reader,
                              const std::stop_token& stop) const;
    // Checks the encoder's output and moves it to the first free name.
    JobEnd Publish(int32_t taskId, const JobOutput& output, ClaimedFile& partial,
                   const ProgressRecord& progress, int64_t sourceMs);
    JobOutput OutputOf(const FileEntry& file, const VideoJobSettings& settings,
                       const ConfigSnapshot& config) const;
    static JobEnd FailedEnd(VideoFailure reason, std::string detail);
    void PostFailed(int32_t taskId, VideoFailure reason, std::string detail);

    VideoQueue& queue_;
    EngineEventReceiver& receiver_;
    VideoWorkerSetup setup_;
    std::thread thread_;
};
