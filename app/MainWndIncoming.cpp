// Files and folders that reach the main window from outside its add buttons: the command line, a
// second start of the program, a drop.

#include <QCoreApplication>
#include <QString>

#include "app/ImageListView.h"
#include "app/MainWnd.h"
#include "app/PromptBoxDialog.h"
#include "app/VideoListView.h"
#include "ui/UILib.h"

namespace {

// How many refused names the prompt lists before it only counts the rest.
constexpr size_t kListedRefusals = 5;

QString RefusalText(const std::vector<std::string>& refused) {
    QString text = QCoreApplication::translate("MainWnd", "以下文件不是支持的视频或图片,已忽略:");
    for (size_t i = 0; i < refused.size() && i < kListedRefusals; ++i) {
        text += '\n' + QString::fromStdString(refused[i]);
    }
    if (refused.size() > kListedRefusals) {
        text += '\n' + QCoreApplication::translate("MainWnd", "等 %1 个文件").arg(refused.size());
    }
    return text;
}

}  // namespace

void CMainWnd::AddIncomingPaths(const std::vector<std::string>& paths) {
    if (paths.empty()) {
        return;
    }
    ++incomingPending_;
    feeder_->SortPaths(paths);
    ShowBatchProgress();
}

void CMainWnd::AddSortedFiles(const FilesFound& found) {
    --incomingPending_;
    videoListView_->AddFiles(found.videos);
    imageListView_->AddFiles(found.images);
    // The tab of what came shows; videos win when both came.
    COptionUI* tab = !found.videos.empty()   ? compressVideo_
                     : !found.images.empty() ? compressImage_
                                             : nullptr;
    if (tab && !tab->IsSelected()) {
        tab->Activate();
    }
    if (!found.refused.empty()) {
        PromptBoxDialog::ShowPrompt(this, RefusalText(found.refused));
    }
    ShowBatchProgress();
}
