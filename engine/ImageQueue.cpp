/*
 * Keeps the image files and each job's path through the queue under one mutex. EnqueueImageJob
 * adds a task to the waiting deque, which waitingIds mirrors. The dispatcher's TakeNextJob picks
 * it, and StartImageJob moves it to the running deque with its ImageJob and stop_source.
 * FinishImageJob removes it once its result is handled. A cancelled run stays in the running
 * deque, marked in cancelledRuns, until then. Every change that can let a job start notifies
 * imageWake, on which TakeNextJob waits.
 */
#include "engine/ImageQueue.h"

#include <algorithm>
#include <vector>

#include "platform/Log.h"

namespace {

bool Contains(const std::deque<int32_t>& list, int32_t taskId) {
    return std::find(list.begin(), list.end(), taskId) != list.end();
}

void RemoveFirst(std::deque<int32_t>& list, int32_t taskId) {
    const auto found = std::find(list.begin(), list.end(), taskId);
    if (found != list.end()) {
        list.erase(found);
    }
}

}  // namespace

void ImageQueue::AddFile(int32_t taskId, FileEntry entry) {
    std::lock_guard lock(imageLock);
    imageFileMap[taskId] = std::move(entry);
}

bool ImageQueue::RemoveFile(int32_t taskId) {
    std::lock_guard lock(imageLock);
    // A cancelled run no longer counts as pending, so its file can be removed while the run is
    // still ending.
    if (IsPendingLocked(taskId)) {
        return false;
    }
    return imageFileMap.erase(taskId) > 0;
}

std::optional<FileEntry> ImageQueue::FindFile(int32_t taskId) const {
    std::lock_guard lock(imageLock);
    const auto found = imageFileMap.find(taskId);
    if (found == imageFileMap.end()) {
        return std::nullopt;
    }
    return found->second;
}

bool ImageQueue::IsWaiting(int32_t taskId) const {
    std::lock_guard lock(imageLock);
    return waitingIds.contains(taskId);
}

bool ImageQueue::IsRunning(int32_t taskId) const {
    std::lock_guard lock(imageLock);
    return Contains(busyTaskImageList, taskId);
}

bool ImageQueue::IsPending(int32_t taskId) const {
    std::lock_guard lock(imageLock);
    return IsPendingLocked(taskId);
}

CancelledJob ImageQueue::CancelImageJob(int32_t taskId) {
    CancelledJob found;
    // This stays empty unless a run is found, so the request_stop below does nothing for a waiting
    // or unknown task.
    std::stop_source stop(std::nostopstate);
    {
        std::lock_guard lock(imageLock);
        found.wasWaiting = waitingIds.erase(taskId) > 0;
        if (found.wasWaiting) {
            RemoveFirst(idleTaskImageList, taskId);
        }
        // A run cancelled before stays in cancelledRuns, so a second cancel reports wasRunning
        // false and logs nothing.
        found.wasRunning = Contains(busyTaskImageList, taskId) && !cancelledRuns.contains(taskId);
        if (found.wasRunning) {
            cancelledRuns.insert(taskId);
            stop = runStops[taskId];
        }
    }
    // Stop is requested after the lock is released, on a copy of the run's stop_source that shares
    // its stop state.
    stop.request_stop();
    imageWake.notify_all();
    if (found.wasWaiting || found.wasRunning) {
        platform::LogInfo("image job %d cancelled (%s)\n", taskId, found.wasRunning ? "running" : "waiting");
    }
    return found;
}

std::vector<int32_t> ImageQueue::PendingTaskIds() const {
    std::lock_guard lock(imageLock);
    std::vector<int32_t> ids;
    for (const int32_t taskId : busyTaskImageList) {
        if (!cancelledRuns.contains(taskId)) {
            ids.push_back(taskId);
        }
    }
    // A task queued again while its earlier run is still pending is listed only once, with the
    // running ones: busy [4] and idle [4, 7] give [4, 7].
    for (const int32_t taskId : idleTaskImageList) {
        if (!IsPendingRunLocked(taskId)) {
            ids.push_back(taskId);
        }
    }
    return ids;
}

bool ImageQueue::IsCancelledRun(int32_t taskId) const {
    std::lock_guard lock(imageLock);
    return cancelledRuns.contains(taskId);
}

void ImageQueue::SetBoxTexts(std::string width, std::string height) {
    std::lock_guard lock(imageLock);
    boxWidthText = std::move(width);
    boxHeightText = std::move(height);
}

void ImageQueue::EnqueueImageJob(int32_t taskId) {
    {
        std::lock_guard lock(imageLock);
        // A task already waiting is ignored; one that is only running is accepted and waits for
        // its run to end.
        if (!waitingIds.insert(taskId).second) {
            return;
        }
        idleTaskImageList.push_back(taskId);
    }
    imageWake.notify_all();
}

bool ImageQueue::HasImageJob(int32_t taskId) const {
    std::lock_guard lock(imageLock);
    return imageWorkerMap.count(taskId) > 0;
}

void ImageQueue::FinishImageJob(int32_t taskId) {
    {
        std::lock_guard lock(imageLock);
        if (Contains(busyTaskImageList, taskId)) {
            RemoveFirst(busyTaskImageList, taskId);
            platform::LogInfo("busyTaskImageList task_id: %d\n", taskId);
        }
        // Erasing the map entry frees the ImageJob; for a task that was not running, only these
        // entries are cleared.
        imageWorkerMap.erase(taskId);
        runStops.erase(taskId);
        cancelledRuns.erase(taskId);
        LogCountsLocked();
    }
    imageWake.notify_all();
}

size_t ImageQueue::WaitingCount() const {
    std::lock_guard lock(imageLock);
    return idleTaskImageList.size();
}

size_t ImageQueue::RunningCount() const {
    std::lock_guard lock(imageLock);
    return busyTaskImageList.size();
}

std::optional<ImageQueue::TakenJob> ImageQueue::TakeNextJob() {
    std::unique_lock lock(imageLock);
    std::optional<int32_t> startable;
    // The predicate is checked under the lock at every wake; once stopping is set it returns true
    // even with jobs waiting.
    imageWake.wait(lock, [&] {
        if (stopping) {
            return true;
        }
        if (busyTaskImageList.size() >= kMaxRunning) {
            return false;
        }
        // This is the first waiting task without a run in progress, so order is kept except for
        // tasks queued again during their run.
        const auto found = std::find_if(idleTaskImageList.begin(), idleTaskImageList.end(),
                                        [&](int32_t id) { return CanStartLocked(id); });
        if (found != idleTaskImageList.end()) {
            startable = *found;
        }
        return startable.has_value();
    });
    if (stopping) {
        return std::nullopt;
    }
    // The task stays in the waiting list, and the lock is released on return, so a cancel before
    // StartImageJob makes that call return nullopt.
    TakenJob taken;
    taken.taskId = *startable;
    const auto file = imageFileMap.find(taken.taskId);
    // Without an entry the default FileEntry is handed over; StartImageJob drops the task if the
    // entry is still missing then.
    if (file != imageFileMap.end()) {
        taken.file = file->second;
    }
    taken.boxWidth = boxWidthText;
    taken.boxHeight = boxHeightText;
    return taken;
}

std::optional<std::stop_token> ImageQueue::StartImageJob(int32_t taskId, std::unique_ptr<ImageJob> job) {
    std::lock_guard lock(imageLock);
    if (waitingIds.erase(taskId) == 0) {
        return std::nullopt;
    }
    RemoveFirst(idleTaskImageList, taskId);
    platform::LogInfo("idleTaskImageList task_id: %d\n", taskId);
    if (imageFileMap.count(taskId) == 0) {
        return std::nullopt;
    }
    std::stop_source stop;
    // A run started after RequestStop gets a token that is already stopped.
    if (stopping) {
        stop.request_stop();
    }
    job->stop = stop.get_token();
    imageWorkerMap[taskId] = std::move(job);
    busyTaskImageList.push_back(taskId);
    // The stored copy shares its stop state with the returned token, so CancelImageJob and
    // RequestStop can stop the run through it.
    runStops[taskId] = stop;
    return stop.get_token();
}

void ImageQueue::RequestStop() {
    std::vector<std::stop_source> running;
    {
        std::lock_guard lock(imageLock);
        stopping = true;
        // Copies are collected under the lock and stopped after it is released, as in
        // CancelImageJob.
        for (const auto& [taskId, stop] : runStops) {
            running.push_back(stop);
        }
    }
    for (std::stop_source& stop : running) {
        stop.request_stop();
    }
    imageWake.notify_all();
}

bool ImageQueue::IsPendingLocked(int32_t taskId) const {
    return waitingIds.contains(taskId) || IsPendingRunLocked(taskId);
}

bool ImageQueue::IsPendingRunLocked(int32_t taskId) const {
    return Contains(busyTaskImageList, taskId) && !cancelledRuns.contains(taskId);
}

bool ImageQueue::CanStartLocked(int32_t taskId) const {
    return !Contains(busyTaskImageList, taskId);
}

void ImageQueue::LogCountsLocked() const {
    platform::LogInfo("ImageCompress,size: %d,%d\n", static_cast<int>(busyTaskImageList.size()),
                      static_cast<int>(idleTaskImageList.size()));
}
