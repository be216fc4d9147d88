// The lines under the lists that sum up each batch, and the overall percentage in the window title.

#include <utility>

#include <QString>
#include <QWidget>

#include "app/AppInfo.h"
#include "app/BatchSummary.h"
#include "app/ImageListView.h"
#include "app/MainWnd.h"
#include "app/VideoListView.h"
#include "ui/UILib.h"

void CMainWnd::ShowBatchProgress() {
    const std::pair<const char*, const BatchSummary*> lines[] = {
        {"video-batch-summary", &videoListView_->Batch()},
        {"image-batch-summary", &imageListView_->Batch()},
    };
    for (const auto& [name, batch] : lines) {
        if (auto* label = m_pm.FindControl<CLabelUI>(name)) {
            label->SetText(QString::fromStdString(batch->Text()));
        }
    }
    const auto percent = OverallPercent(videoListView_->Batch(), imageListView_->Batch());
    GetWidget()->setWindowTitle(percent ? QStringLiteral("%1 (%2%)").arg(kDisplayName).arg(*percent)
                                        : QString::fromUtf8(kDisplayName));
}
