// The lines under the lists that sum up each batch, their stop buttons, and the overall percentage in
// the window title.

#include <QString>
#include <QWidget>

#include "app/AppInfo.h"
#include "app/BatchSummary.h"
#include "app/ImageListView.h"
#include "app/MainWnd.h"
#include "app/VideoListView.h"
#include "ui/UILib.h"

void CMainWnd::ShowBatchProgress() {
    struct BatchLine {
        const char* summary;
        const char* stopButton;  // shown while the list's batch runs
        const BatchSummary* batch;
    };
    const BatchLine lines[] = {
        {"video-batch-summary", "all-stop", &videoListView_->Batch()},
        {"image-batch-summary", "all-image-stop", &imageListView_->Batch()},
    };
    for (const BatchLine& line : lines) {
        if (auto* label = m_pm.FindControl<CLabelUI>(line.summary)) {
            label->SetText(QString::fromStdString(line.batch->Text()));
        }
        if (auto* stop = m_pm.FindControl<CButtonUI>(line.stopButton)) {
            stop->SetVisible(line.batch->Running());
        }
    }
    const auto percent = OverallPercent(videoListView_->Batch(), imageListView_->Batch());
    GetWidget()->setWindowTitle(percent ? QStringLiteral("%1 (%2%)").arg(kDisplayName).arg(*percent)
                                        : QString::fromUtf8(kDisplayName));
}
