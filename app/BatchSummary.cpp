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
    const std::string saved = "节省 " + FormatFileSize(std::max<int64_t>(savedBytes_, 0));
    if (Running()) {
        return "已完成 " + std::to_string(EndedCount()) + " / " + std::to_string(total_) + " · " + saved;
    }
    std::string text = "完成 " + std::to_string(finished_) + " 个，失败 " + std::to_string(failed_) + " 个";
    if (kept_ > 0) {
        text += "，保留原文件 " + std::to_string(kept_) + " 个";
    }
    return text + " · " + saved;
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
    return ended * 100 / total;
}
