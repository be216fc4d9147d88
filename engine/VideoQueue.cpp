/*
 * Keeps the video jobs' shared state behind one mutex and moves each job id from the waiting deque
 * to the running deque and out again. The worker blocks in TakeNextJob on the condition variable
 * until nothing runs and something waits; EnqueueVideoJob, FinishVideoJob, CancelVideoJob and
 * RequestStop each notify it after releasing the lock. Each run gets its own stop_source in
 * runStops. Cancelling marks the id in cancelledRuns and fires that source, but the id stays in
 * busyTaskList until FinishVideoJob, so the next job cannot start before the receiver has handled
 * the cancelled run's last message.
 */
#include "engine/VideoQueue.h"

#include <algorithm>

#include "platform/Log.h"

namespace {

// Serves both id deques with a linear search, so each membership check costs the length of the
// list.
template <typename List>
bool Contains(const List& list, int32_t taskId) {
    return std::find(list.begin(), list.end(), taskId) != list.end();
}

}  // namespace

void VideoQueue::AddFile(int32_t taskId, FileEntry entry) {
    std::lock_guard lock(videoLock);
    videoFileMap[taskId] = std::move(entry);
}

bool VideoQueue::RemoveFile(int32_t taskId) {
    std::lock_guard lock(videoLock);
    // A job that is waiting, or running without a cancel, keeps its file, so the worker can still
    // read it in SnapshotJob; a cancelled run does not block removal.
    if (IsPendingLocked(taskId)) {
        return false;
    }
    // Erasing an absent key does nothing, so removing a file that was never added still returns
    // true.
    videoFileMap.erase(taskId);
    outputPathMap.erase(taskId);
    std::erase_if(paramList, [taskId](const ParamRecord& record) { return record.taskId == taskId; });
    return true;
}

std::optional<FileEntry> VideoQueue::FindFile(int32_t taskId) const {
    std::lock_guard lock(videoLock);
    const auto found = videoFileMap.find(taskId);
    // The entry is copied into the optional, so the caller holds no reference into the map once
    // the lock is released.
    return found == videoFileMap.end() ? std::nullopt : std::optional(found->second);
}

void VideoQueue::SetUiValues(const VideoUiValues& values) {
    std::lock_guard lock(videoLock);
    uiValues = values;
}

VideoUiValues VideoQueue::UiValues() const {
    std::lock_guard lock(videoLock);
    return uiValues;
}

// Reading file, record and controls under one lock means a concurrent SetParamRecord or
// SetUiValues cannot yield a mix of old and new values.
VideoQueue::JobSnapshot VideoQueue::SnapshotJob(int32_t taskId) const {
    std::lock_guard lock(videoLock);
    JobSnapshot snapshot;
    if (const auto file = videoFileMap.find(taskId); file != videoFileMap.end()) {
        snapshot.file = file->second;
    }
    // SetParamRecord keeps at most one record per task id, so the first match is the only one.
    const auto record = std::find_if(paramList.begin(), paramList.end(),
                                     [taskId](const ParamRecord& r) { return r.taskId == taskId; });
    if (record != paramList.end()) {
        snapshot.record = *record;
    }
    snapshot.ui = uiValues;
    return snapshot;
}

size_t VideoQueue::SetParamRecord(const ParamRecord& record) {
    std::lock_guard lock(videoLock);
    // Removing before appending moves a replaced record to the end: records of 1, 2, 3 with 1 set
    // again become 2, 3, 1, and the count stays 3.
    std::erase_if(paramList, [&record](const ParamRecord& old) { return old.taskId == record.taskId; });
    paramList.push_back(record);
    return paramList.size();
}

bool VideoQueue::RemoveParamRecord(int32_t taskId) {
    std::lock_guard lock(videoLock);
    return std::erase_if(paramList, [taskId](const ParamRecord& record) { return record.taskId == taskId; }) >
           0;
}

std::optional<ParamRecord> VideoQueue::FindParamRecord(int32_t taskId) const {
    std::lock_guard lock(videoLock);
    const auto found = std::find_if(paramList.begin(), paramList.end(),
                                    [taskId](const ParamRecord& record) { return record.taskId == taskId; });
    return found == paramList.end() ? std::nullopt : std::optional(*found);
}

size_t VideoQueue::ParamCount() const {
    std::lock_guard lock(videoLock);
    return paramList.size();
}

void VideoQueue::EnqueueVideoJob(int32_t taskId) {
    {
        std::lock_guard lock(videoLock);
        if (Contains(idleTaskList, taskId)) {
            return;
        }
        idleTaskList.push_back(taskId);
    }
    // The worker is notified after the lock is released, so it does not wake only to block on
    // videoLock.
    videoWake.notify_all();
}

void VideoQueue::FinishVideoJob(int32_t taskId) {
    size_t busy = 0;
    size_t idle = 0;
    bool found = false;
    {
        std::lock_guard lock(videoLock);
        const auto at = std::find(busyTaskList.begin(), busyTaskList.end(), taskId);
        found = at != busyTaskList.end();
        if (found) {
            busyTaskList.erase(at);
        }
        // The run's stop source and cancel mark go with its running entry; otherwise a later run
        // of the same id would still count as cancelled and IsPending would report it false.
        if (!Contains(busyTaskList, taskId)) {
            runStops.erase(taskId);
            cancelledRuns.erase(taskId);
        }
        // The counts are taken under the lock and logged after it, so logging never holds
        // videoLock.
        busy = busyTaskList.size();
        idle = idleTaskList.size();
    }
    videoWake.notify_all();
    if (found) {
        platform::LogInfo("busyTaskList task_id: %d\n", taskId);
    }
    platform::LogInfo("队列数据,size: %d,%d\n", static_cast<int>(busy), static_cast<int>(idle));
}

CancelledJob VideoQueue::CancelVideoJob(int32_t taskId) {
    CancelledJob found;
    // Starts without a stop state, so the request_stop below does nothing when no running job was
    // found.
    std::stop_source stop(std::nostopstate);
    {
        std::lock_guard lock(videoLock);
        const auto waiting = std::find(idleTaskList.begin(), idleTaskList.end(), taskId);
        found.wasWaiting = waiting != idleTaskList.end();
        if (found.wasWaiting) {
            idleTaskList.erase(waiting);
        }
        // A run that is already cancelled is not counted again, so a second cancel returns
        // wasRunning false and fires nothing.
        found.wasRunning = Contains(busyTaskList, taskId) && !cancelledRuns.contains(taskId);
        if (found.wasRunning) {
            cancelledRuns.insert(taskId);
            // Copying the stop_source shares its stop state, so the request below reaches the
            // token the worker holds.
            stop = runStops[taskId];
        }
    }
    // Outside the lock: the worker's stop callback, which ends the encoder, runs on this thread.
    stop.request_stop();
    videoWake.notify_all();
    if (found.wasWaiting || found.wasRunning) {
        platform::LogInfo("video job %d cancelled (%s)\n", taskId, found.wasRunning ? "running" : "waiting");
    }
    return found;
}

std::vector<int32_t> VideoQueue::PendingTaskIds() const {
    std::lock_guard lock(videoLock);
    std::vector<int32_t> ids;
    for (const int32_t taskId : busyTaskList) {
        if (!cancelledRuns.contains(taskId)) {
            ids.push_back(taskId);
        }
    }
    for (const int32_t taskId : idleTaskList) {
        // A waiting id that is also the running one is listed once: running 5 with waiting 7, 5
        // gives 5, 7.
        if (std::find(ids.begin(), ids.end(), taskId) == ids.end()) {
            ids.push_back(taskId);
        }
    }
    return ids;
}

bool VideoQueue::IsCancelledRun(int32_t taskId) const {
    std::lock_guard lock(videoLock);
    return cancelledRuns.contains(taskId);
}

bool VideoQueue::IsPending(int32_t taskId) const {
    std::lock_guard lock(videoLock);
    return IsPendingLocked(taskId);
}

// The caller must hold videoLock; RemoveFile and IsPending call it under the lock.
bool VideoQueue::IsPendingLocked(int32_t taskId) const {
    return Contains(idleTaskList, taskId) ||
           (Contains(busyTaskList, taskId) && !cancelledRuns.contains(taskId));
}

bool VideoQueue::IsWaiting(int32_t taskId) const {
    std::lock_guard lock(videoLock);
    return Contains(idleTaskList, taskId);
}

bool VideoQueue::IsRunning(int32_t taskId) const {
    std::lock_guard lock(videoLock);
    return Contains(busyTaskList, taskId);
}

size_t VideoQueue::WaitingCount() const {
    std::lock_guard lock(videoLock);
    return idleTaskList.size();
}

size_t VideoQueue::RunningCount() const {
    std::lock_guard lock(videoLock);
    return busyTaskList.size();
}

std::optional<std::string> VideoQueue::FindOutputPath(int32_t taskId) const {
    std::lock_guard lock(videoLock);
    const auto found = outputPathMap.find(taskId);
    return found == outputPathMap.end() ? std::nullopt : std::optional(found->second);
}

std::optional<VideoRun> VideoQueue::TakeNextJob() {
    VideoRun run;
    {
        std::unique_lock lock(videoLock);
        // The empty running list makes runs strictly one at a time; a cancelled run still blocks
        // the next one until FinishVideoJob removes it.
        videoWake.wait(lock,
                       [this] { return stopRequested || (busyTaskList.empty() && !idleTaskList.empty()); });
        // The stop is checked first, so it wins even when jobs are waiting.
        if (stopRequested) {
            return std::nullopt;
        }
        // The job moves to the running list at once, so it is never neither waiting nor running: its
        // row cannot be deleted while the worker prepares the run.
        run.taskId = idleTaskList.front();
        idleTaskList.pop_front();
        busyTaskList.push_back(run.taskId);
        // The previous run's path is dropped, so FindOutputPath reports nothing until this run
        // calls SetOutputPath.
        outputPathMap.erase(run.taskId);
        // A fresh source per run replaces any old entry in runStops, so a stop meant for an
        // earlier run cannot reach this one.
        std::stop_source stop;
        run.stop = stop.get_token();
        runStops[run.taskId] = std::move(stop);
    }
    platform::LogInfo("idleTaskList task_id: %d\n", run.taskId);
    return run;
}

void VideoQueue::SetOutputPath(int32_t taskId, std::string path) {
    std::lock_guard lock(videoLock);
    outputPathMap[taskId] = std::move(path);
}

void VideoQueue::RequestStop() {
    std::vector<std::stop_source> running;
    {
        std::lock_guard lock(videoLock);
        stopRequested = true;
        // The sources are copied out and fired after the lock is released, because stop callbacks
        // run on this thread, as in CancelVideoJob.
        for (const auto& [taskId, stop] : runStops) {
            running.push_back(stop);
        }
    }
    for (std::stop_source& stop : running) {
        stop.request_stop();
    }
    videoWake.notify_all();
}
