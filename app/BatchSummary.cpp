/*
 * Keeps one list's batch tally. Queued resets all counts when no job is pending and counts each
 * new task id once. Ended and Dropped act only on a pending id: Ended counts its outcome, Dropped
 * takes it back out of the total. Text and OverallPercent only read the counts, so a batch's
 * outcome stays shown until the next Queued after the list went idle.
 */
#include "app/BatchSummary.h"

#include <algorithm>

#include "engine/FormatFileSize.h"

void BatchSummary::Queued(int32_t taskId) {
    if (!Running()) {
        *this = BatchSummary();
    }
    if (pending_.insert(taskId).second) {
        ++total_;
    }
}

void BatchSummary::Ended(int32_t taskId, Outcome outcome, int64_t savedBytes) {
    // An id that is not pending, because it already ended or was dropped, is ignored, so a
    // repeated report is never counted twice.
    if (pending_.erase(taskId) == 0) {
        return;
    }
    switch (outcome) {
        case Outcome::Finished:
            ++finished_;
            break;
        case Outcome::Failed:
            ++failed_;
            break;
        case Outcome::Kept:
            ++kept_;
            break;
    }
    savedBytes_ += savedBytes;
}

void BatchSummary::Dropped(int32_t taskId) {
    if (pending_.erase(taskId) != 0) {
        --total_;
    }
}

std::string BatchSummary::Text() const {
    if (total_ == 0) {
        return {};
    }
    // A batch whose results grew overall saved nothing.
    const QString saved =
        tr("节省 %1").arg(QString::fromStdString(FormatFileSize(std::max<int64_t>(savedBytes_, 0))));
    if (Running()) {
        return tr("已完成 %1 / %2 · %3").arg(EndedCount()).arg(total_).arg(saved).toStdString();
    }
    QString text = tr("完成 %1 个，失败 %2 个").arg(finished_).arg(failed_);
    if (kept_ > 0) {
        text += tr("，保留原文件 %1 个").arg(kept_);
    }
    return (text + " · " + saved).toStdString();
}

std::optional<int> OverallPercent(const BatchSummary& videos, const BatchSummary& images) {
    int total = 0;
    int ended = 0;
    for (const BatchSummary* batch : {&videos, &images}) {
        if (batch->Running()) {
            total += batch->Total();
            ended += batch->EndedCount();
        }
    }
    if (total == 0) {
        return std::nullopt;
    }
    // Integer division truncates: with 3 jobs in a running batch and 1 ended, the result is 33.
    return ended * 100 / total;
}
