#pragma once

#include <cstdint>
#include <string>
#include <unordered_set>
#include <vector>

#include <QString>

#include "app/BatchSummary.h"
#include "app/ListEvents.h"
#include "app/RowKeys.h"
#include "app/SelectAllBox.h"
#include "engine/ImageMessages.h"
#include "engine/JobRecords.h"
#include "ui/Notify.h"

class CListUI;
class CMainWnd;
class ImageQueue;
struct ImageRowResult;

// The image list of the main window: adding files, the rows' buttons and menu, the custom-size check
// before any image is queued, queueing, deleting, and the display of each job as the image dispatcher
// and workers report it. Runs on the UI thread.
class ImageListView {
  public:
    explicit ImageListView(CMainWnd& window);

    // A "click" of one of the list's controls; false when the sender is none of them.
    bool OnClick(TNotifyUI& msg);
    // One of the row menu's messages (1228 to 1230, 1232); false when the message is not one of them.
    bool HandleMessage(uint32_t message, uintptr_t wParam, intptr_t lParam);
    // The dispatcher's event (1127) and the workers' (1126); a result ends the job in the queue, so the
    // dispatcher may start the next one.
    void OnJobTaken(const ImageJobTaken& event);
    void OnJobResult(const ImageJobResult& record);

    // Gives each file that has no row yet (by its key) the next task id, keeps its entry and appends its
    // row, in order.
    void AddFiles(const std::vector<FoundFile>& files);
    void AddByDialog();
    void AddFolder();
    // Scans the folder on the feeder's thread; its rows come as the scan finds them.
    void AddFolderPath(const std::string& folder);
    // A part of a folder scan of this list.
    void OnFilesFound(const FilesFound& found);
    // What is being added, for the line under the list; empty when nothing is.
    std::string AddStateText() const;
    int ScansPending() const { return scansPending_; }
    // "imageCheckBoxAll" was clicked while it showed wasTicked.
    void SelectAll(bool wasTicked);
    // With custom size on, both size texts must be digits; otherwise a prompt says which is wrong and
    // false comes back.
    bool CheckCustomSize();
    void QueueOne(int32_t taskId);
    void QueueTicked();
    void CompressAgain(int32_t taskId);
    // Takes the row's job out of the queue or abandons its run (its result is discarded); the row looks
    // as it did when added.
    void Cancel(int32_t taskId);
    // Cancels every job of the list that waits or runs ("all-image-stop").
    void CancelAll();
    // Deletes the row unless its job waits or runs (then a prompt says so).
    void Delete(int32_t taskId);
    // Deletes the ticked rows; those whose jobs wait or run stay, and one prompt says so.
    void DeleteTicked();
    // Ticks every row (and so the header box).
    void TickAll();
    // Shows how a job ended.
    void ShowResult(const ImageRowResult& result);

    CListUI* List() const { return list_; }
    const BatchSummary& Batch() const { return batch_; }

  private:
    // Forgets the row's file unless its job waits or runs; false when it was refused. The caller
    // removes the row.
    bool TryDelete(int32_t taskId);
    // Deletes the rows whose jobs neither wait nor run; one prompt tells of those that stay.
    void DeleteRows(const std::vector<int32_t>& taskIds);
    // Queues the row's job unless it waits or runs already; the row says "等待中".
    void Enqueue(int32_t taskId);
    // Enqueue without showing the batch line; false when the job was pending already.
    bool EnqueueQuietly(int32_t taskId);
    void OpenOutputFolder() const;
    // The row's "progress-label" shows text in colour, with the tool tip.
    void ShowProgress(int32_t taskId, const QString& text, const QString& toolTip, uint32_t colour);
    void ClearResultTexts(int32_t taskId);
    // The row as it was added: no progress or result, "imageCompressBtn" enabled with "压 缩".
    void ShowIdle(int32_t taskId);

    CMainWnd& window_;
    ImageQueue& queue_;
    CListUI* list_;
    SelectAllBox selectAll_;
    std::unordered_set<int32_t> finished_;  // rows whose last job succeeded
    BatchSummary batch_;
    RowKeys keys_;
    int scansPending_ = 0;
};
