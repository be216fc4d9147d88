#include "app/VideoListView.h"

#include <QCoreApplication>

#include "app/FileListScan.h"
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
#include "ui/UILib.h"

VideoListView::VideoListView(CMainWnd& window)
    : window_(window),
      queue_(window.GetVideoQueue()),
      list_(window.GetPaintManager().FindControl<CListUI>("videoList")) {
    if (list_) {
        UseRowTemplate(*list_, window.GetPaintManager(), VideoRowNames());
    }
}

bool VideoListView::OnClick(TNotifyUI& msg) {
    const QString name = msg.pSender->GetName();
    const auto taskId = static_cast<int32_t>(msg.pSender->GetTag());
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
        PopMenu::Show(&window_, msg.pSender, ClickPointOn(*msg.pSender), queue_.IsPending(taskId));
    } else {
        return false;
    }
    return true;
}

bool VideoListView::HandleMessage(uint32_t message, uintptr_t wParam, intptr_t) {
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
    if (!queue_.IsCancelledRun(event.taskId)) {
        ShowVideoJobTaken(*list_, event.taskId);
    }
}

void VideoListView::OnProgress(const ProgressRecord& progress) {
    if (!queue_.IsCancelledRun(progress.taskId)) {
        ShowVideoProgress(*list_, progress);
    }
}

void VideoListView::OnFinished(const VideoFinishedRecord& record) {
    const int32_t taskId = record.taskId;
    if (EndCancelledVideoRun(queue_, taskId)) {
        return;
    }
    if (const auto result = MeasureVideoResult(queue_, taskId)) {
        LogVideoResult(*result);
        ShowVideoFinished(*list_, taskId, *result);
        ShowVideoWarning(*list_, taskId, record.warning);
        if (record.kept) {
            ShowVideoKept(*list_, taskId);
        }
        finished_.insert(taskId);
        batch_.Ended(taskId, record.kept ? BatchSummary::Outcome::Kept : BatchSummary::Outcome::Finished,
                     result->sourceSize - result->resultSize);
    } else {
        // A finish without a result file is no success; the row says so and can be compressed again.
        ShowVideoFailed(*list_, taskId, "the encoder wrote no output file");
        batch_.Ended(taskId, BatchSummary::Outcome::Failed);
    }
    queue_.FinishVideoJob(taskId);
    window_.ShowBatchProgress();
}

void VideoListView::OnFailed(const VideoFailedRecord& record) {
    if (EndCancelledVideoRun(queue_, record.taskId)) {
        return;
    }
    // Plain words first; the encoder's own line below them for whoever can read it.
    const std::string reason = record.detail.empty() ? record.message : record.message + "\n" + record.detail;
    ShowVideoFailed(*list_, record.taskId, reason);
    queue_.FinishVideoJob(record.taskId);
    batch_.Ended(record.taskId, BatchSummary::Outcome::Failed);
    window_.ShowBatchProgress();
}

void VideoListView::AddFiles(const std::vector<FileEntry>& files) {
    std::vector<NewRow> rows;
    rows.reserve(files.size());
    for (const FileEntry& file : files) {
        const int32_t taskId = window_.TakeTaskId();
        queue_.AddFile(taskId, file);
        rows.push_back(NewRow{taskId, file});
    }
    AppendListRows(*list_, rows);
    for (const NewRow& row : rows) {
        list_->SetRowText(row.taskId, QStringLiteral("durationLabel"),
                          QString::fromStdString(FormatDurationText(ProbeMediaDuration(row.entry.filePath))));
    }
}

void VideoListView::AddByDialog() {
    const FileListKind& kind = VideoListKind();
    AddFiles(EntriesOfPaths(
        FileDialogs().OpenFiles(window_.GetWidget(), kind.dialogDescription, kind.dialogPatterns)));
}

void VideoListView::AddFolder() {
    const FileListKind& kind = VideoListKind();
    if (const auto folder = FileDialogs().PickFolder(window_.GetWidget(), kind.folderTitle)) {
        AddFiles(ScanFolder(*folder, *kind.extensionForms));
    }
}

void VideoListView::TickAll() {
    SelectAll(false);
    if (auto* box = window_.GetPaintManager().FindControl<CCheckBoxUI>("videoCheckBoxAll")) {
        box->SetCheck(true, false);
    }
}

void VideoListView::SelectAll(bool wasTicked) {
    list_->TickAllRows(!wasTicked);
}

void VideoListView::QueueOne(int32_t taskId) {
    // A cancelled run may still be ending; the job is queued again and starts once that run has ended.
    if (queue_.IsPending(taskId)) {
        return;
    }
    ShowVideoWaiting(*list_, taskId);
    queue_.EnqueueVideoJob(taskId);
    batch_.Queued(taskId);
    window_.ShowBatchProgress();
}

void VideoListView::QueueTicked() {
    if (list_->RowCount() == 0) {
        PromptBoxDialog::ShowModalPrompt(nullptr,
                                         QCoreApplication::translate("VideoList", "请先添加要压缩的文件!"));
        return;
    }
    // A finished row is compressed again only through its menu; a queued one is queued already.
    for (const int32_t taskId : list_->Rows().TickedTaskIds()) {
        if (!finished_.contains(taskId)) {
            QueueOne(taskId);
        }
    }
}

void VideoListView::CompressAgain(int32_t taskId) {
    if (queue_.IsPending(taskId)) {
        return;
    }
    finished_.erase(taskId);
    for (const char* label : {"s1Label", "y1Label"}) {
        list_->SetRowText(taskId, QString::fromLatin1(label), QString());
    }
    list_->SetRowValue(taskId, QStringLiteral("progress-slider"), 0);
    QueueOne(taskId);
}

void VideoListView::Cancel(int32_t taskId) {
    const CancelledJob found = queue_.CancelVideoJob(taskId);
    if (!found.wasWaiting && !found.wasRunning) {
        return;
    }
    finished_.erase(taskId);
    ShowVideoIdle(*list_, taskId);
    batch_.Dropped(taskId);
    window_.ShowBatchProgress();
}

void VideoListView::CancelAll() {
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
    bool refused = false;
    for (const int32_t taskId : taskIds) {
        refused = !TryDelete(taskId) || refused;
    }
    if (refused) {
        PromptBoxDialog::ShowModalPrompt(
            &window_, QCoreApplication::translate("VideoList", "文件正在压缩中,不能删除!"));
    }
}

bool VideoListView::TryDelete(int32_t taskId) {
    // The queue refuses under its lock, so a job the worker is taking right now is never lost.
    if (!queue_.RemoveFile(taskId)) {
        return false;
    }
    finished_.erase(taskId);
    list_->RemoveRows({taskId});
    return true;
}
