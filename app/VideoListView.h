#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "app/BatchSummary.h"
#include "app/ListEvents.h"
#include "app/RowKeys.h"
#include "app/SelectAllBox.h"
#include "engine/JobRecords.h"
#include "engine/VideoMessages.h"
#include "ui/Notify.h"

class CListUI;
class CMainWnd;
class VideoQueue;

// The video list of the main window: adding files, the rows' buttons and menu, queueing, deleting,
// and the display of each job as the video worker reports it. Runs on the UI thread.
class VideoListView {
  public:
    explicit VideoListView(CMainWnd& window);

    // A "click" of one of the list's controls; false when the sender is none of them.
    bool OnClick(TNotifyUI& msg);
    // One of the row menu's messages (1225 to 1227, 1231); false when the message is not one of them.
    bool HandleMessage(uint32_t message, uintptr_t wParam, intptr_t lParam);
    // The video worker's events (1287, 1284, 1285, 1286). A finished or failed job is ended in the queue,
    // so the worker takes the next one.
    void OnJobTaken(const VideoJobTaken& event);
    void OnProgress(const ProgressRecord& progress);
    void OnFinished(const VideoFinishedRecord& record);
    void OnFailed(const VideoFailedRecord& record);

    // Gives each file that has no row yet (by its key) the next task id, keeps its entry and appends its
    // row, in order; each duration is probed on the feeder's thread and fills in when known.
    void AddFiles(const std::vector<FoundFile>& files);
    void AddByDialog();
    void AddFolder();
    // Scans the folder on the feeder's thread; its rows come as the scan finds them.
    void AddFolderPath(const std::string& folder);
    // A part of a folder scan of this list.
    void OnFilesFound(const FilesFound& found);
    void OnDurationProbed(const DurationProbed& probed);
    // What is being added, for the line under the list; empty when nothing is.
    std::string AddStateText() const;
    int ScansPending() const { return scansPending_; }
    size_t ProbesPending() const { return probing_.size(); }
    // "videoCheckBoxAll" was clicked while it showed wasTicked.
    void SelectAll(bool wasTicked);
    void QueueOne(int32_t taskId);
    void QueueTicked();
    void CompressAgain(int32_t taskId);
    // Takes the row's job out of the queue or stops its run; the row looks as it did when added.
    void Cancel(int32_t taskId);
    // Cancels every job of the list that waits or runs ("all-stop").
    void CancelAll();
    // Deletes the row unless its job waits or runs (then a prompt says so).
    void Delete(int32_t taskId);
    // Deletes the ticked rows; those whose jobs wait or run stay, and one prompt says so.
    void DeleteTicked();
    // Ticks every row (and so the header box).
    void TickAll();

    CListUI* List() const { return list_; }
    const BatchSummary& Batch() const { return batch_; }

  private:
    // Forgets the row's file unless its job waits or runs; false when it was refused. The caller
    // removes the row.
    bool TryDelete(int32_t taskId);
    // QueueOne without showing the batch line; false when the job was pending already.
    bool QueueQuietly(int32_t taskId);
    // Deletes the rows whose jobs neither wait nor run; one prompt tells of those that stay.
    void DeleteRows(const std::vector<int32_t>& taskIds);

    CMainWnd& window_;
    VideoQueue& queue_;
    CListUI* list_;
    SelectAllBox selectAll_;
    std::unordered_set<int32_t> finished_;  // rows whose last job succeeded
    BatchSummary batch_;
    RowKeys keys_;
    int scansPending_ = 0;
    std::unordered_set<int32_t> probing_;                   // rows whose duration is not known yet
    std::unordered_map<int32_t, double> probedSeconds_;     // durations the probes found
    std::unordered_map<int32_t, int64_t> untimedProgress_;  // run time of jobs whose encoder knew no length
};
