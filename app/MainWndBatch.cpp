// The lines under the lists that sum up each batch, and the overall percentage in the window title.

#include <string>
#include <utility>

#include <QString>
#include <QWidget>

#include "app/AppInfo.h"
#include "app/BatchSummary.h"
#include "app/ImageListView.h"
#include "app/MainWnd.h"
#include "app/VideoListView.h"
#include "ui/UILib.h"

namespace {

// The adding state and the batch line, either of which may be empty.
std::string JoinStates(const std::string& adding, const std::string& batch) {
    return adding.empty() || batch.empty() ? adding + batch : adding + " · " + batch;
}

}  // namespace

void CMainWnd::ShowBatchProgress() {
    // Files handed in from outside may go to either list: both say so until they are sorted.
    const std::string incoming = incomingPending_ > 0 ? "正在添加文件…" : "";
    const std::string videoAdding = videoListView_->AddStateText();
    const std::string imageAdding = imageListView_->AddStateText();
    const std::pair<const char*, std::string> lines[] = {
        {"video-batch-summary",
         JoinStates(videoAdding.empty() ? incoming : videoAdding, videoListView_->Batch().Text())},
        {"image-batch-summary",
         JoinStates(imageAdding.empty() ? incoming : imageAdding, imageListView_->Batch().Text())},
    };
    for (const auto& [name, text] : lines) {
        if (auto* label = m_pm.FindControl<CLabelUI>(name)) {
            label->SetText(QString::fromStdString(text));
        }
    }
    const auto percent = OverallPercent(videoListView_->Batch(), imageListView_->Batch());
    GetWidget()->setWindowTitle(percent ? QStringLiteral("%1 (%2%)").arg(kDisplayName).arg(*percent)
                                        : QString::fromUtf8(kDisplayName));
}
