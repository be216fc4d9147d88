#include "engine/VideoQueue.h"

#include <algorithm>

#include "platform/Log.h"

namespace {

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
    if (Contains(idleTaskList, taskId) || Contains(busyTaskList, taskId)) {
        return false;
    }
    videoFileMap.erase(taskId);
    outputPathMap.erase(taskId);
    std::erase_if(paramList, [taskId](const ParamRecord& record) { return record.taskId == taskId; });
    return true;
}

std::optional<FileEntry> VideoQueue::FindFile(int32_t taskId) const {
    std::lock_guard lock(videoLock);
    const auto found = videoFileMap.find(taskId);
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

VideoQueue::JobSnapshot VideoQueue::SnapshotJob(int32_t taskId) const {
    std::lock_guard lock(videoLock);
    JobSnapshot snapshot;
    if (const auto file = videoFileMap.find(taskId); file != videoFileMap.end()) {
        snapshot.file = file->second;
    }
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
        busy = busyTaskList.size();
        idle = idleTaskList.size();
    }
    videoWake.notify_all();
    if (found) {
        platform::LogInfo("busyTaskList task_id: %d\n", taskId);
    }
    platform::LogInfo("队列数据,size: %d,%d\n", static_cast<int>(busy), static_cast<int>(idle));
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

std::optional<int32_t> VideoQueue::TakeNextJob() {
    int32_t taskId = 0;
    {
        std::unique_lock lock(videoLock);
        videoWake.wait(lock,
                       [this] { return stopRequested || (busyTaskList.empty() && !idleTaskList.empty()); });
        if (stopRequested) {
            return std::nullopt;
        }
        // The job moves to the running list at once, so it is never neither waiting nor running: its
        // row cannot be deleted while the worker prepares the run.
        taskId = idleTaskList.front();
        idleTaskList.pop_front();
        busyTaskList.push_back(taskId);
        outputPathMap.erase(taskId);
    }
    platform::LogInfo("idleTaskList task_id: %d\n", taskId);
    return taskId;
}

void VideoQueue::SetOutputPath(int32_t taskId, std::string path) {
    std::lock_guard lock(videoLock);
    outputPathMap[taskId] = std::move(path);
}

void VideoQueue::RequestStop() {
    {
        std::lock_guard lock(videoLock);
        stopRequested = true;
    }
    videoWake.notify_all();
}
