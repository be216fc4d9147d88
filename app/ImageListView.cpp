/*
 * Drives the image list's rows from user actions and background reports. Clicks and row-menu
 * messages arrive through OnClick and HandleMessage. Files from dialogs and folder scans pass
 * through AddFiles, which registers each new file with the image queue and appends its row.
 * Queueing marks the row as waiting and counts it in batch_. The dispatcher's taken event and the
 * workers' results then update the row, finished_ and batch_, and each change asks the window to
 * redraw the batch line. A row whose job waits or runs cannot be deleted.
 */
#include "app/ImageListView.h"

#include <QCoreApplication>

#include "app/FileListScan.h"
#include "app/ListFeeder.h"
#include "app/ListMessages.h"
#include "app/ListRows.h"
#include "app/MainWnd.h"
#include "app/PromptBoxDialog.h"
#include "app/RowMenus.h"
#include "engine/CancelledRunEnd.h"
#include "engine/ImageBoxText.h"
#include "engine/ImageJobFinish.h"
#include "engine/ImageMessages.h"
#include "engine/ImageQueue.h"
#include "settings/ConfigKeys.h"
#include "settings/WorkingFolders.h"
#include "settings/dialogs/FolderOpener.h"
#include "ui/CoreTexts.h"
#include "ui/UILib.h"

namespace {

// The colours of the row's "progress-label": the skin's progress text, and the failure mark's red.
constexpr uint32_t kProgressTextColour = 0xFF4A6CF7;
constexpr uint32_t kFailureTextColour = 0xFFEF4444;

const QString kProgressLabel = QStringLiteral("progress-label");
const QString kSizeLabel = QStringLiteral("s1Label");
const QString kSavingLabel = QStringLiteral("y1Label");

}  // namespace

// The row template is installed only when the skin has a control named "image-list".
ImageListView::ImageListView(CMainWnd& window)
    : window_(window),
      queue_(window.GetImageQueue()),
      list_(window.GetPaintManager().FindControl<CListUI>("image-list")),
      selectAll_(list_, window.GetPaintManager().FindControl<CCheckBoxUI>("imageCheckBoxAll")) {
    if (list_) {
        UseRowTemplate(*list_, window.GetPaintManager(), ImageRowNames());
    }
}

bool ImageListView::OnClick(TNotifyUI& msg) {
    const QString name = msg.pSender->GetName();
    // A row's button carries its row's task id in its tag; for controls outside a row the value is
    // read but not used.
    const auto taskId = static_cast<int32_t>(msg.pSender->GetTag());
    if (name == "add-image-file" || name == "add-image-file-info") {
        AddByDialog();
    } else if (name == "add-image-dir" || name == "add-image-dir-info") {
        AddFolder();
    } else if (name == "imageCheckBoxAll") {
        // The click arrives before the box toggles: it still shows the old state.
        SelectAll(static_cast<CCheckBoxUI*>(msg.pSender)->GetCheck());
    } else if (name == "imageCompressBtn") {
        QueueOne(taskId);
    } else if (name == "all-image-compress") {
        QueueTicked();
    } else if (name == "all-image-stop") {
        CancelAll();
    } else if (name == "imageMenuBtn") {
        // The menu is given whether the job waits or runs, as read at the moment of the click.
        ImagePopMenu::Show(&window_, msg.pSender, ClickPointOn(*msg.pSender), queue_.IsPending(taskId));
    } else {
        return false;
    }
    return true;
}

bool ImageListView::HandleMessage(uint32_t message, uintptr_t wParam, intptr_t) {
    // Each row-menu message carries the task id in wParam; the open-folder message ignores it.
    const auto taskId = static_cast<int32_t>(wParam);
    switch (message) {
        case kMsgOpenImageDir:
            OpenOutputFolder();
            return true;
        case kMsgRepeatImageCompress:
            CompressAgain(taskId);
            return true;
        case kMsgDeleteImage:
            Delete(taskId);
            return true;
        case kMsgCancelImageCompress:
            Cancel(taskId);
            return true;
        default:
            return false;
    }
}

void ImageListView::AddFiles(const std::vector<FoundFile>& files) {
    // Files are registered with the queue before their rows are appended, so no row appears whose
    // task id the queue does not know.
    const std::vector<NewRow> rows = TakeNewRows(files, keys_, [this] { return window_.TakeTaskId(); });
    for (const NewRow& row : rows) {
        queue_.AddFile(row.taskId, row.entry);
    }
    AppendListRows(*list_, rows);
}

void ImageListView::AddByDialog() {
    // ImageListKind returns by value; binding it to a const reference keeps the temporary alive
    // until the function ends.
    const FileListKind& kind = ImageListKind();
    AddFiles(WithKeys(EntriesOfPaths(
        FileDialogs().OpenFiles(window_.GetWidget(), kind.dialogDescription, kind.dialogPatterns))));
}

void ImageListView::AddFolder() {
    const FileListKind& kind = ImageListKind();
    if (const auto folder = FileDialogs().PickFolder(window_.GetWidget(), kind.folderTitle)) {
        AddFolderPath(*folder);
    }
}

void ImageListView::AddFolderPath(const std::string& folder) {
    // The counter rises before the scan is posted and falls on the scan's last part, so
    // AddStateText shows the adding line while any folder scan is outstanding.
    ++scansPending_;
    window_.Feeder().ScanFolder(FoundFor::ImageList, folder);
    window_.ShowBatchProgress();
}

void ImageListView::OnFilesFound(const FilesFound& found) {
    AddFiles(found.images);
    // Only the part marked last ends a scan; earlier parts just add rows.
    if (found.last) {
        --scansPending_;
        window_.ShowBatchProgress();
    }
}

std::string ImageListView::AddStateText() const {
    return scansPending_ > 0 ? QCoreApplication::translate("ImageList", "正在添加文件…").toStdString()
                             : std::string();
}

void ImageListView::TickAll() {
    list_->TickAllRows(true);
}

void ImageListView::SelectAll(bool wasTicked) {
    selectAll_.Clicked(wasTicked);
}

bool ImageListView::CheckCustomSize() {
    auto* customSize = window_.GetPaintManager().FindControl<CCheckBoxUI>("image-define-param");
    // With no custom-size box in the skin, or with the box unticked, nothing is checked.
    if (!customSize || !customSize->GetCheck()) {
        return true;
    }
    const auto* width = window_.GetPaintManager().FindControl<CEditUI>("image-width");
    const auto* height = window_.GetPaintManager().FindControl<CEditUI>("image-height");
    // A missing edit control counts as an empty text, which ImageBoxPrompt then judges like any
    // other.
    const auto prompt = ImageBoxPrompt(width ? width->GetText().toStdString() : std::string(),
                                       height ? height->GetText().toStdString() : std::string());
    // ImageBoxPrompt gives nothing when both texts pass.
    if (!prompt) {
        return true;
    }
    PromptBoxDialog::ShowModalPrompt(nullptr, CoreText(std::string(*prompt)));
    return false;
}

void ImageListView::QueueOne(int32_t taskId) {
    if (!CheckCustomSize()) {
        return;
    }
    Enqueue(taskId);
}

void ImageListView::Enqueue(int32_t taskId) {
    if (EnqueueQuietly(taskId)) {
        window_.ShowBatchProgress();
    }
}

bool ImageListView::EnqueueQuietly(int32_t taskId) {
    // A cancelled run may still be ending; the job is queued again and starts once that run has ended.
    if (queue_.IsPending(taskId)) {
        return false;
    }
    ShowProgress(taskId, QCoreApplication::translate("ImageList", "等待中"), QString(), kProgressTextColour);
    list_->SetRowEnabled(taskId, ImageRowNames().compressButton, false);
    queue_.EnqueueImageJob(taskId);
    batch_.Queued(taskId);
    return true;
}

void ImageListView::QueueTicked() {
    if (!CheckCustomSize()) {
        return;
    }
    // An empty list gets a prompt instead of quietly queueing nothing; the size check still runs
    // first.
    if (list_->RowCount() == 0) {
        PromptBoxDialog::ShowModalPrompt(nullptr, QCoreApplication::translate("ImageList", "请先添加文件!"));
        return;
    }
    // A finished row is compressed again only through its menu; a queued one is queued already.
    // The batch line is shown once for all of them: thousands of rows queue in one go.
    for (const int32_t taskId : list_->Rows().TickedTaskIds()) {
        // Rows that last succeeded are skipped; failed and cancelled rows are not in finished_, so
        // they are queued again.
        if (!finished_.contains(taskId)) {
            EnqueueQuietly(taskId);
        }
    }
    window_.ShowBatchProgress();
}

void ImageListView::CompressAgain(int32_t taskId) {
    if (!CheckCustomSize()) {
        return;
    }
    // A job that still waits or runs is left alone and keeps its texts and its finished state.
    if (queue_.IsPending(taskId)) {
        return;
    }
    // The old success mark and result texts go before the row shows waiting again.
    finished_.erase(taskId);
    ClearResultTexts(taskId);
    Enqueue(taskId);
}

void ImageListView::Cancel(int32_t taskId) {
    const CancelledJob found = queue_.CancelImageJob(taskId);
    // A job the queue held neither waiting nor running changes nothing, so batch_ and the row stay
    // as they are.
    if (!found.wasWaiting && !found.wasRunning) {
        return;
    }
    finished_.erase(taskId);
    ShowIdle(taskId);
    // Dropped lowers the batch total, so the cancelled job counts neither as ended nor in the
    // percentage.
    batch_.Dropped(taskId);
    window_.ShowBatchProgress();
}

void ImageListView::CancelAll() {
    for (const int32_t taskId : queue_.PendingTaskIds()) {
        Cancel(taskId);
    }
}

void ImageListView::ShowIdle(int32_t taskId) {
    ShowProgress(taskId, QString(), QString(), kProgressTextColour);
    // ShowProgress makes the label visible, so it is hidden again here.
    list_->SetRowVisible(taskId, kProgressLabel, false);
    ClearResultTexts(taskId);
    list_->SetRowText(taskId, ImageRowNames().compressButton,
                      QCoreApplication::translate("ImageList", "压 缩"));
    list_->SetRowEnabled(taskId, ImageRowNames().compressButton, true);
}

void ImageListView::Delete(int32_t taskId) {
    DeleteRows({taskId});
}

void ImageListView::DeleteTicked() {
    DeleteRows(list_->Rows().TickedTaskIds());
}

void ImageListView::DeleteRows(const std::vector<int32_t>& taskIds) {
    std::vector<int32_t> gone;
    for (const int32_t taskId : taskIds) {
        if (TryDelete(taskId)) {
            gone.push_back(taskId);
        }
    }
    // All rows at once: deleting thousands of ticked rows stays one pass over the list.
    list_->RemoveRows(gone);
    // However many rows were refused, one modal prompt follows, and it comes after the allowed
    // rows are already gone.
    if (gone.size() < taskIds.size()) {
        PromptBoxDialog::ShowModalPrompt(
            &window_, QCoreApplication::translate("ImageList", "文件正在压缩中,不能删除!"));
    }
}

bool ImageListView::TryDelete(int32_t taskId) {
    // The queue refuses under its lock, so a job the dispatcher is taking right now is never lost.
    if (!queue_.RemoveFile(taskId) && queue_.IsPending(taskId)) {
        return false;
    }
    // When RemoveFile fails but nothing is pending, the row is still deleted, and its finished
    // mark and key are dropped with it.
    finished_.erase(taskId);
    keys_.Release(taskId);
    return true;
}

void ImageListView::OnJobResult(const ImageJobResult& record) {
    // A cancelled run's result is not the row's: it went idle when the job was cancelled.
    if (EndCancelledImageRun(queue_, record)) {
        return;
    }
    if (const auto result = HandleImageJobResult(queue_, record)) {
        ShowResult(*result);
    }
}

void ImageListView::OnJobTaken(const ImageJobTaken& event) {
    const int32_t taskId = event.taskId;
    // A run cancelled earlier stays idle on screen even when the dispatcher still reports taking
    // it.
    if (queue_.IsCancelledRun(taskId)) {
        return;
    }
    list_->SetRowVisible(taskId, kProgressLabel, true);
    list_->SetRowText(taskId, kProgressLabel, QCoreApplication::translate("ImageList", "正在压缩"));
    ClearResultTexts(taskId);
    list_->SetRowEnabled(taskId, ImageRowNames().compressButton, false);
    list_->SetRowText(taskId, ImageRowNames().compressButton,
                      QCoreApplication::translate("ImageList", "压缩中"));
}

void ImageListView::ShowResult(const ImageRowResult& result) {
    const int32_t taskId = result.taskId;
    // A failure clears the finished mark, so "all-image-compress" queues the row again. A success
    // sets it, so the row is skipped until it is compressed again through its menu.
    if (result.failed) {
        finished_.erase(taskId);
        batch_.Ended(taskId, BatchSummary::Outcome::Failed);
    } else {
        finished_.insert(taskId);
        const auto source = queue_.FindFile(taskId);
        // The saving is the source size minus the result size: 5000 and 3000 give 2000. When the
        // source file is no longer found its size counts as 0, so the saving is negative, and Text
        // shows a negative batch total as 0.
        const int64_t sourceSize = source ? source->fileSize : 0;
        batch_.Ended(taskId, result.kept ? BatchSummary::Outcome::Kept : BatchSummary::Outcome::Finished,
                     sourceSize - result.resultSize);
    }
    window_.ShowBatchProgress();
    ShowProgress(taskId, CoreText(result.progressText), CoreText(result.error),
                 result.failed ? kFailureTextColour : kProgressTextColour);
    const QString& button = ImageRowNames().compressButton;
    list_->SetRowText(taskId, button,
                      result.compressButtonText.empty() ? QCoreApplication::translate("ImageList", "压 缩")
                                                        : CoreText(result.compressButtonText));
    list_->SetRowEnabled(taskId, button, result.compressButtonEnabled);
    list_->SetRowText(taskId, kSizeLabel, QString::fromStdString(result.resultSizeText));
    list_->SetRowText(taskId, kSavingLabel, QString::fromStdString(result.savingText));
    // The saving colour is set only on success; a failed row keeps whatever colour the saving
    // label had before.
    if (!result.failed) {
        list_->SetRowTextColor(taskId, kSavingLabel, result.savingColour);
    }
}

void ImageListView::ShowProgress(int32_t taskId, const QString& text, const QString& toolTip,
                                 uint32_t colour) {
    list_->SetRowVisible(taskId, kProgressLabel, true);
    list_->SetRowText(taskId, kProgressLabel, text);
    list_->SetRowToolTip(taskId, kProgressLabel, toolTip);
    list_->SetRowTextColor(taskId, kProgressLabel, colour);
}

void ImageListView::ClearResultTexts(int32_t taskId) {
    list_->SetRowText(taskId, kSizeLabel, QString());
    list_->SetRowText(taskId, kSavingLabel, QString());
}

void ImageListView::OpenOutputFolder() const {
    // The folder the image jobs write into: the configured one, else the default.
    FolderOpen().OpenFolder(GetOutputDir());
}
