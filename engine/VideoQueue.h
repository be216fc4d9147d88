#pragma once

#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <map>
#include <mutex>
#include <optional>
#include <set>
#include <stop_token>
#include <string>
#include <vector>

#include "engine/CancelledJob.h"
#include "engine/JobRecords.h"
#include "engine/VideoUiOptions.h"

// A job the worker took: its task id and the token that asks its run to stop (cancelled, or the worker
// stops).
struct VideoRun {
    int32_t taskId = 0;
    std::stop_token stop;
};

// The video jobs: the files of the video list, their parameter records, the waiting and running lists
// and the last output path of each job. One job runs at a time. The user-interface thread (or a front
// end) adds files, records and jobs and finishes jobs; the VideoWorker takes jobs. Every member is
// guarded by videoLock, so any thread may call any function.
class VideoQueue {
  public:
    // The files of the list, by task id.
    void AddFile(int32_t taskId, FileEntry entry);
    // Removes the file of taskId; refused (false, nothing removed) while its job is pending.
    bool RemoveFile(int32_t taskId);
    std::optional<FileEntry> FindFile(int32_t taskId) const;

    // Replaces the parameter record of record.taskId (appended at the end); returns the record count.
    size_t SetParamRecord(const ParamRecord& record);
    // Removes the record of taskId; false when it had none.
    bool RemoveParamRecord(int32_t taskId);
    std::optional<ParamRecord> FindParamRecord(int32_t taskId) const;
    size_t ParamCount() const;

    // Appends taskId to the waiting list unless it is already waiting, and wakes the worker. A running
    // job is queued again and runs once more after the current run.
    void EnqueueVideoJob(int32_t taskId);
    // Ends the running job of taskId (after its finished or failed message was handled) and always
    // wakes the worker, which then takes the next waiting job.
    void FinishVideoJob(int32_t taskId);

    // Takes the job of taskId out of the waiting list and asks its running run, if any, to stop. A
    // cancelled run keeps its running place until FinishVideoJob; its messages are no longer the row's.
    CancelledJob CancelVideoJob(int32_t taskId);
    // The task ids whose jobs are pending: the running ones first, then the waiting ones in order.
    std::vector<int32_t> PendingTaskIds() const;
    // Whether the running run of taskId was cancelled and has not been finished yet.
    bool IsCancelledRun(int32_t taskId) const;
    // Waiting, or running a run that was not cancelled: the row shows the job as under way.
    bool IsPending(int32_t taskId) const;

    bool IsWaiting(int32_t taskId) const;
    bool IsRunning(int32_t taskId) const;
    size_t WaitingCount() const;
    size_t RunningCount() const;
    // The output path of the last run started for taskId.
    std::optional<std::string> FindOutputPath(int32_t taskId) const;

    // The main window's controls as the jobs read them.
    void SetUiValues(const VideoUiValues& values);
    VideoUiValues UiValues() const;

    // What a job is made of at one moment, read under one lock: its file, its own parameter record
    // (when it has one) and the main window's controls.
    struct JobSnapshot {
        std::optional<FileEntry> file;
        std::optional<ParamRecord> record;
        VideoUiValues ui;
    };
    JobSnapshot SnapshotJob(int32_t taskId) const;

    // For the worker: waits until no job runs and one waits, then moves the head of the waiting list to
    // the running list and returns it with its run's stop token. nullopt once a stop was requested.
    std::optional<VideoRun> TakeNextJob();
    void SetOutputPath(int32_t taskId, std::string path);
    // Makes TakeNextJob return nullopt from now on and asks the running run to stop; waiting jobs stay
    // where they are.
    void RequestStop();

  private:
    bool IsPendingLocked(int32_t taskId) const;

    mutable std::mutex videoLock;
    std::condition_variable videoWake;
    std::deque<int32_t> idleTaskList;
    std::deque<int32_t> busyTaskList;
    std::map<int32_t, FileEntry> videoFileMap;
    std::vector<ParamRecord> paramList;
    std::map<int32_t, std::string> outputPathMap;
    std::map<int32_t, std::stop_source> runStops;  // of the running jobs
    std::set<int32_t> cancelledRuns;
    VideoUiValues uiValues;
    bool stopRequested = false;
};
