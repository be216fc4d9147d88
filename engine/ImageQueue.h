#pragma once

#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <stop_token>
#include <string>
#include <unordered_set>
#include <vector>

#include "engine/CancelledJob.h"
#include "engine/ImageJob.h"
#include "engine/JobRecords.h"

// The image queue: the added image files, the waiting and running task ids, and the jobs that run.
// The UI thread adds files, queues and finishes jobs; the ImageDispatcher takes waiting jobs and the
// ImageWorkers read nothing of it (they get a copy of their job). Everything is guarded by imageLock.
class ImageQueue {
  public:
    static constexpr size_t kMaxRunning = 3;

    // --- UI thread ---

    void AddFile(int32_t taskId, FileEntry entry);
    // Removes the file unless its job is pending; false when refused (or not listed).
    bool RemoveFile(int32_t taskId);
    std::optional<FileEntry> FindFile(int32_t taskId) const;

    bool IsWaiting(int32_t taskId) const;
    bool IsRunning(int32_t taskId) const;
    // Waiting, or running a run that was not cancelled: the row shows the job as under way.
    bool IsPending(int32_t taskId) const;

    // Takes the job out of the waiting list and asks its running run, if any, to give up. A cancelled
    // run keeps its running place (and its memory) until its result has been handled; the result is
    // then no longer the row's.
    CancelledJob CancelImageJob(int32_t taskId);
    // The task ids whose jobs are pending: the running ones first, then the waiting ones in order.
    std::vector<int32_t> PendingTaskIds() const;
    // Whether the running run of taskId was cancelled and its result has not been handled yet.
    bool IsCancelledRun(int32_t taskId) const;

    // The texts of the main window's "image-width" and "image-height" fields; the dispatcher reads
    // them when it takes a job, so the UI thread hands over every change.
    void SetBoxTexts(std::string width, std::string height);

    // Appends the task to the waiting list unless it is already waiting, and wakes the dispatcher.
    void EnqueueImageJob(int32_t taskId);
    // Whether a job of this task is running (has an ImageJob), i.e. its result is still to be handled.
    bool HasImageJob(int32_t taskId) const;
    // Ends a running job: removes it from the running list, frees its ImageJob and wakes the
    // dispatcher for the next one.
    void FinishImageJob(int32_t taskId);

    size_t WaitingCount() const;
    size_t RunningCount() const;

    // --- ImageDispatcher ---

    // What the dispatcher needs of a job it takes.
    struct TakenJob {
        int32_t taskId = 0;
        FileEntry file;
        std::string boxWidth;
        std::string boxHeight;
    };

    // Blocks until fewer than three jobs run and a waiting job can start, then returns it (still
    // waiting until StartImageJob); nullopt once a stop was requested. The first waiting job is taken
    // whose task is not running already: a job queued again while it runs starts after that run has
    // ended.
    std::optional<TakenJob> TakeNextJob();
    // Moves the task from the waiting to the running list and keeps its job; returns the token that asks
    // the run to give up. A task without a file entry is only removed from the waiting list, and one
    // that was cancelled meanwhile (no longer waiting) does not start: nullopt then.
    std::optional<std::stop_token> StartImageJob(int32_t taskId, std::unique_ptr<ImageJob> job);

    // Makes TakeNextJob return nullopt from now on and asks the running jobs (and any started later)
    // to give up; waiting jobs stay where they are.
    void RequestStop();

  private:
    bool CanStartLocked(int32_t taskId) const;
    bool IsPendingLocked(int32_t taskId) const;
    // Running, and not cancelled.
    bool IsPendingRunLocked(int32_t taskId) const;
    void LogCountsLocked() const;

    mutable std::mutex imageLock;
    std::condition_variable imageWake;
    std::map<int32_t, FileEntry> imageFileMap;
    std::deque<int32_t> idleTaskImageList;
    std::unordered_set<int32_t> waitingIds;  // the ids of idleTaskImageList, for look-ups in O(1)
    std::deque<int32_t> busyTaskImageList;
    std::map<int32_t, std::unique_ptr<ImageJob>> imageWorkerMap;
    std::map<int32_t, std::stop_source> runStops;  // of the running jobs
    std::set<int32_t> cancelledRuns;
    std::string boxWidthText;
    std::string boxHeightText;
    bool stopping = false;
};
