/*
 * Drives the video list's rows on the UI thread. Files arrive from the open dialog, from a folder
 * scan on the feeder's thread, or through AddFiles directly; each new one gets a task id, a queue
 * entry, a row and a duration probe. Clicks and row-menu messages queue, cancel, requeue or delete
 * jobs through the shared VideoQueue, and the worker's events redraw the rows. State keyed by task
 * id links these paths: probing_ and probedSeconds_ for lengths, untimedProgress_ for runs whose
 * encoder reported no length, and finished_ for rows that succeeded. After changes that alter what
 * is added or pending, window_.ShowBatchProgress refreshes the batch line.
 */
#include "app/VideoListView.h"

#include <QCoreApplication>

#include "app/FileListScan.h"
#include "app/ListFeeder.h"
#include "app/ListMessages.h"
#include "app/ListRows.h"
#include "app/MainWnd.h"
#include "app/PromptBoxDialog.h"
#include "app/RowMenus.h"
#include "app/VideoJobDisplay.h"
#include "engine/CancelledRunEnd.h"
#include "engine/MediaProbe.h"
#include "engine/VideoQueue.h"
#include "engine/VideoResultText.h"
#include "settings/WorkingFolders.h"
#include "settings/dialogs/FolderOpener.h"
#include "ui/CoreTexts.h"
#include "ui/UILib.h"

VideoListView::VideoListView(CMainWnd& window)
    : window_(window),
      queue_(window.GetVideoQueue()),
      list_(window.GetPaintManager().FindControl<CListUI>("videoList")),
      selectAll_(list_, window.GetPaintManager().FindControl<CCheckBoxUI>("videoCheckBoxAll")) {
    // The row template is applied only when the skin has a "videoList" control.
    if (list_) {
        UseRowTemplate(*list_, window.GetPaintManager(), VideoRowNames());
    }
}

bool VideoListView::OnClick(TNotifyUI& msg) {
    const QString name = msg.pSender->GetName();
    // Row buttons carry their row's task id in the tag; it is read on every click, but only the
    // row-button branches use it.
    const auto taskId = static_cast<int32_t>(msg.pSender->GetTag());
    // Each add action has two senders, so both names lead to the same call.
    if (name == "add-video-file" || name == "add-video-file-info") {
        AddByDialog();
    } else if (name == "add-video-dir" || name == "add-video-dir-info") {
        AddFolder();
    } else if (name == "videoCheckBoxAll") {
        // The click arrives before the box toggles: it still shows the old state.
        SelectAll(static_cast<CCheckBoxUI*>(msg.pSender)->GetCheck());
    } else if (name == "compressBtn") {
        QueueOne(taskId);
    } else if (name == "all-compress") {
        QueueTicked();
    } else if (name == "all-stop") {
        CancelAll();
    } else if (name == "videoMenuBtn") {
        // The menu gets the row's pending state as the queue reports it at the moment of the
        // click.
        PopMenu::Show(&window_, msg.pSender, ClickPointOn(*msg.pSender), queue_.IsPending(taskId));
    } else {
        return false;
    }
    return true;
}

bool VideoListView::HandleMessage(uint32_t message, uintptr_t wParam, intptr_t) {
    // For the row-menu messages wParam is the row's task id; kMsgOpenVideoDir does not use it.
    const auto taskId = static_cast<int32_t>(wParam);
    switch (message) {
        case kMsgOpenVideoDir:
            FolderOpen().OpenFolder(GetOutputDir());
            return true;
        case kMsgRepeatCompress:
            CompressAgain(taskId);
            return true;
        case kMsgDeleteVideo:
            Delete(taskId);
            return true;
        case kMsgCancelCompress:
            Cancel(taskId);
            return true;
        default:
            return false;
    }
}

// A cancelled run's messages still arrive until its end; the row went idle when it was cancelled.
void VideoListView::OnJobTaken(const VideoJobTaken& event) {
    // Clearing any untimed entry gives the new run a clean start; an entry appears again only once
    // an untimed progress record arrives.
    untimedProgress_.erase(event.taskId);
    if (!queue_.IsCancelledRun(event.taskId)) {
        ShowVideoJobTaken(*list_, event.taskId);
    }
}

void VideoListView::OnProgress(const ProgressRecord& progress) {
    // Progress from a cancelled run is dropped so that a row already shown idle is not drawn as
    // running again.
    if (queue_.IsCancelledRun(progress.taskId)) {
        return;
    }
    // Example: ProgressRecord{7, 0, 30000} with a probed 120.0 s is drawn as {7, 120000, 30000}, a
    // quarter of the way through.
    if (progress.durationMs > 0) {
        ShowVideoProgress(*list_, progress);
        return;
    }
    // The encoder did not learn the length; the probe's length gives the percentage, now or once known.
    untimedProgress_[progress.taskId] = progress.timeMs;
    if (const auto probed = probedSeconds_.find(progress.taskId); probed != probedSeconds_.end()) {
        ShowVideoProgress(*list_, ProgressRecord{progress.taskId, static_cast<int64_t>(probed->second * 1000),
                                                 progress.timeMs});
    }
}

void VideoListView::OnDurationProbed(const DurationProbed& probed) {
    const int32_t taskId = probed.taskId;
    // The erase returns zero when the id was no longer probing: TryDelete had cleared it, or a
    // reply for it had already been handled.
    if (probing_.erase(taskId) == 0) {
        return;  // the row went meanwhile
    }
    // The label is written whatever the length is; only a positive length is kept for percentages.
    list_->SetRowText(taskId, QStringLiteral("durationLabel"),
                      QString::fromStdString(FormatDurationText(probed.seconds)));
    if (probed.seconds > 0) {
        probedSeconds_[taskId] = probed.seconds;
    }
    const auto untimed = untimedProgress_.find(taskId);
    // An entry there means the job was taken and has not ended.
    if (untimed != untimedProgress_.end() && probed.seconds > 0 && !queue_.IsCancelledRun(taskId)) {
        ShowVideoProgress(
            *list_, ProgressRecord{taskId, static_cast<int64_t>(probed.seconds * 1000), untimed->second});
    }
    // The batch line includes the count of rows still probing (see AddStateText), and that count
    // has just gone down.
    window_.ShowBatchProgress();
}

void VideoListView::OnFinished(const VideoFinishedRecord& record) {
    const int32_t taskId = record.taskId;
    // When the run was cancelled, the finish is ignored: Cancel has already reset the row and
    // dropped it from the batch.
    if (EndCancelledVideoRun(queue_, taskId)) {
        return;
    }
    // The saving is source size minus result size. Example: 486 MB in and 131 MB out counts 355 MB
    // saved.
    if (const auto result = MeasureVideoResult(queue_, taskId)) {
        LogVideoResult(*result);
        ShowVideoFinished(*list_, taskId, *result);
        ShowVideoWarning(*list_, taskId, record.warning);
        if (record.kept) {
            ShowVideoKept(*list_, taskId);
        }
        // finished_ keeps QueueTicked from compressing this row again; only CompressAgain clears
        // it.
        finished_.insert(taskId);
        batch_.Ended(taskId, record.kept ? BatchSummary::Outcome::Kept : BatchSummary::Outcome::Finished,
                     result->sourceSize - result->resultSize);
    } else {
        // A finish without a result file is no success; the row says so and can be compressed again.
        ShowVideoFailed(*list_, taskId, "the encoder wrote no output file");
        batch_.Ended(taskId, BatchSummary::Outcome::Failed);
    }
    // The run's untimed entry goes before FinishVideoJob releases the job.
    untimedProgress_.erase(taskId);
    queue_.FinishVideoJob(taskId);
    window_.ShowBatchProgress();
}

void VideoListView::OnFailed(const VideoFailedRecord& record) {
    if (EndCancelledVideoRun(queue_, record.taskId)) {
        return;
    }
    // Plain words first; the encoder's own line below them for whoever can read it.
    const std::string message = CoreText(record.message).toStdString();
    // Example: message "Cannot read the file" with detail "moov atom not found" is shown as two
    // lines; an empty detail leaves only the message.
    const std::string reason = record.detail.empty() ? message : message + "\n" + record.detail;
    ShowVideoFailed(*list_, record.taskId, reason);
    untimedProgress_.erase(record.taskId);
    queue_.FinishVideoJob(record.taskId);
    batch_.Ended(record.taskId, BatchSummary::Outcome::Failed);
    window_.ShowBatchProgress();
}

void VideoListView::AddFiles(const std::vector<FoundFile>& files) {
    // keys_ filters out files that already have a row; the lambda takes a task id from the main
    // window for each new row.
    const std::vector<NewRow> rows = TakeNewRows(files, keys_, [this] { return window_.TakeTaskId(); });
    for (const NewRow& row : rows) {
        // Entries reach the queue before the rows are appended and before probes start, so a click
        // or a probe reply for the id finds its file.
        queue_.AddFile(row.taskId, row.entry);
    }
    AppendListRows(*list_, rows);
    for (const NewRow& row : rows) {
        // The id is marked as probing before the request goes out, so the reply, handled later on
        // this thread, always finds it.
        probing_.insert(row.taskId);
        window_.Feeder().ProbeDuration(row.taskId, row.entry.filePath);
    }
    // When every file was already listed, nothing changed and the batch line is left alone.
    if (!rows.empty()) {
        window_.ShowBatchProgress();
    }
}

void VideoListView::AddByDialog() {
    const FileListKind& kind = VideoListKind();
    // Chosen paths get keys and go through the same duplicate filter in AddFiles as scanned files.
    AddFiles(WithKeys(EntriesOfPaths(
        FileDialogs().OpenFiles(window_.GetWidget(), kind.dialogDescription, kind.dialogPatterns))));
}

void VideoListView::AddFolder() {
    const FileListKind& kind = VideoListKind();
    if (const auto folder = FileDialogs().PickFolder(window_.GetWidget(), kind.folderTitle)) {
        AddFolderPath(*folder);
    }
}

void VideoListView::AddFolderPath(const std::string& folder) {
    // One count per scan started; that scan's FilesFound with last set takes it back, so several
    // scans can overlap.
    ++scansPending_;
    window_.Feeder().ScanFolder(FoundFor::VideoList, folder);
    window_.ShowBatchProgress();
}

void VideoListView::OnFilesFound(const FilesFound& found) {
    // Every part, the last one included, may carry files.
    AddFiles(found.videos);
    if (found.last) {
        --scansPending_;
        window_.ShowBatchProgress();
    }
}

std::string VideoListView::AddStateText() const {
    // A running scan outranks probing: while any scan is pending, the probe count is not shown.
    if (scansPending_ > 0) {
        return QCoreApplication::translate("VideoList", "正在添加文件…").toStdString();
    }
    if (!probing_.empty()) {
        // %1 is the number of rows still waiting for their length.
        return QCoreApplication::translate("VideoList", "正在读取时长,还剩 %1 个")
            .arg(probing_.size())
            .toStdString();
    }
    return {};
}

void VideoListView::TickAll() {
    list_->TickAllRows(true);
}

void VideoListView::SelectAll(bool wasTicked) {
    // The header box's state before the click goes to SelectAllBox, which ticks or unticks the
    // rows.
    selectAll_.Clicked(wasTicked);
}

void VideoListView::QueueOne(int32_t taskId) {
    if (QueueQuietly(taskId)) {
        window_.ShowBatchProgress();
    }
}

bool VideoListView::QueueQuietly(int32_t taskId) {
    // A cancelled run may still be ending; the job is queued again and starts once that run has ended.
    if (queue_.IsPending(taskId)) {
        return false;
    }
    // The row shows waiting before the job is enqueued, and the batch counts it after that.
    ShowVideoWaiting(*list_, taskId);
    queue_.EnqueueVideoJob(taskId);
    batch_.Queued(taskId);
    return true;
}

void VideoListView::QueueTicked() {
    // With no rows at all there is nothing to tick, so a prompt with no owner window replaces the
    // queueing.
    if (list_->RowCount() == 0) {
        PromptBoxDialog::ShowModalPrompt(nullptr,
                                         QCoreApplication::translate("VideoList", "请先添加要压缩的文件!"));
        return;
    }
    // A finished row is compressed again only through its menu; a queued one is queued already.
    // The batch line is shown once for all of them: thousands of rows queue in one go.
    for (const int32_t taskId : list_->Rows().TickedTaskIds()) {
        if (!finished_.contains(taskId)) {
            QueueQuietly(taskId);
        }
    }
    window_.ShowBatchProgress();
}

void VideoListView::CompressAgain(int32_t taskId) {
    // A waiting or running job is left alone; CompressAgain then does nothing.
    if (queue_.IsPending(taskId)) {
        return;
    }
    finished_.erase(taskId);
    // The previous run's result labels and progress are cleared before queueing, so the row does
    // not show old numbers while it waits.
    for (const char* label : {"s1Label", "y1Label"}) {
        list_->SetRowText(taskId, QString::fromLatin1(label), QString());
    }
    list_->SetRowValue(taskId, QStringLiteral("progress-slider"), 0);
    QueueOne(taskId);
}

void VideoListView::Cancel(int32_t taskId) {
    // When the job was neither waiting nor running, nothing was pending and the row keeps its
    // state.
    const CancelledJob found = queue_.CancelVideoJob(taskId);
    if (!found.wasWaiting && !found.wasRunning) {
        return;
    }
    // With finished_ cleared, the row counts as unfinished, so a later QueueTicked queues it
    // again.
    finished_.erase(taskId);
    untimedProgress_.erase(taskId);
    ShowVideoIdle(*list_, taskId);
    batch_.Dropped(taskId);
    window_.ShowBatchProgress();
}

void VideoListView::CancelAll() {
    // Each id is cancelled on its own, and each cancel refreshes the batch line.
    for (const int32_t taskId : queue_.PendingTaskIds()) {
        Cancel(taskId);
    }
}

void VideoListView::Delete(int32_t taskId) {
    DeleteRows({taskId});
}

void VideoListView::DeleteTicked() {
    DeleteRows(list_->Rows().TickedTaskIds());
}

void VideoListView::DeleteRows(const std::vector<int32_t>& taskIds) {
    std::vector<int32_t> gone;
    for (const int32_t taskId : taskIds) {
        // Refused ids keep their rows; only removed ones go into gone.
        if (TryDelete(taskId)) {
            gone.push_back(taskId);
        }
    }
    // All rows at once: deleting thousands of ticked rows stays one pass over the list.
    list_->RemoveRows(gone);
    // One prompt covers any number of refused rows.
    if (gone.size() < taskIds.size()) {
        PromptBoxDialog::ShowModalPrompt(
            &window_, QCoreApplication::translate("VideoList", "文件正在压缩中,不能删除!"));
    }
}

bool VideoListView::TryDelete(int32_t taskId) {
    // The queue refuses under its lock, so a job the worker is taking right now is never lost.
    if (!queue_.RemoveFile(taskId)) {
        return false;
    }
    // All per-row state goes: keys_.Release lets the same file be added again, and with probing_
    // cleared a late probe reply is ignored in OnDurationProbed.
    finished_.erase(taskId);
    keys_.Release(taskId);
    probing_.erase(taskId);
    probedSeconds_.erase(taskId);
    return true;
}
