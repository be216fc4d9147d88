#pragma once

#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "engine/JobRecords.h"
#include "engine/VideoUiOptions.h"

// The video jobs: the files of the video list, their parameter records, the waiting and running lists
// and the last output path of each job. One job runs at a time. The user-interface thread (or a front
// end) adds files, records and jobs and finishes jobs; the VideoWorker takes jobs. Every member is
// guarded by videoLock, so any thread may call any function.
class VideoQueue {
  public:
    // The files of the list, by task id.
    void AddFile(int32_t taskId, FileEntry entry);
    // Removes the file of taskId; refused (false, nothing removed) while its job is waiting or running.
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
    // the running list and returns it. nullopt once a stop was requested.
    std::optional<int32_t> TakeNextJob();
    void SetOutputPath(int32_t taskId, std::string path);
    // Makes TakeNextJob return nullopt from now on; waiting jobs stay where they are.
    void RequestStop();

  private:
    mutable std::mutex videoLock;
    std::condition_variable videoWake;
    std::deque<int32_t> idleTaskList;
    std::deque<int32_t> busyTaskList;
    std::map<int32_t, FileEntry> videoFileMap;
    std::vector<ParamRecord> paramList;
    std::map<int32_t, std::string> outputPathMap;
    VideoUiValues uiValues;
    bool stopRequested = false;
};
