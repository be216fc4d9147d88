// The lines under the lists that sum up each batch (and say what is being added), their stop buttons,
// and the overall percentage in the window title.

#include <string>

#include <QCoreApplication>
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
    const std::string incoming =
        incomingPending_ > 0 ? QCoreApplication::translate("MainWnd", "正在添加文件…").toStdString() : "";
    struct BatchLine {
        const char* summary;
        const char* stopButton;  // shown while the list's batch runs
        const BatchSummary* batch;
        std::string adding;
    };
    const BatchLine lines[] = {
        {"video-batch-summary", "all-stop", &videoListView_->Batch(), videoListView_->AddStateText()},
        {"image-batch-summary", "all-image-stop", &imageListView_->Batch(), imageListView_->AddStateText()},
    };
    for (const BatchLine& line : lines) {
        if (auto* label = m_pm.FindControl<CLabelUI>(line.summary)) {
            label->SetText(QString::fromStdString(
                JoinStates(line.adding.empty() ? incoming : line.adding, line.batch->Text())));
        }
        if (auto* stop = m_pm.FindControl<CButtonUI>(line.stopButton)) {
            stop->SetVisible(line.batch->Running());
        }
    }
    const auto percent = OverallPercent(videoListView_->Batch(), imageListView_->Batch());
    GetWidget()->setWindowTitle(percent ? QStringLiteral("%1 (%2%)").arg(kDisplayName).arg(*percent)
                                        : QString::fromUtf8(kDisplayName));
}
