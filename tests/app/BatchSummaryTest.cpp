#include <gtest/gtest.h>

#include "app/BatchSummary.h"

namespace {

using Outcome = BatchSummary::Outcome;

TEST(BatchSummary, TalliesABatchUntilItEndsAndStartsAnewAfterwards) {
    BatchSummary videos;
    BatchSummary images;
    EXPECT_EQ(videos.Text(), "");
    EXPECT_EQ(OverallPercent(videos, images), std::nullopt);

    for (int32_t id : {1, 2, 3, 4, 2}) {  // queuing a queued job again counts once
        videos.Queued(id);
    }
    videos.Ended(1, Outcome::Finished, 3 * 1024 * 1024);
    videos.Ended(9, Outcome::Finished, 1000);  // never queued: ignored
    EXPECT_EQ(videos.Text(), "已完成 1 / 4 · 节省 3.00M");
    images.Queued(7);
    EXPECT_EQ(OverallPercent(videos, images), 20);

    videos.Ended(2, Outcome::Failed);
    videos.Dropped(3);  // cancelled while waiting: no longer part of the batch
    videos.Ended(4, Outcome::Kept, 0);
    EXPECT_EQ(videos.Text(), "完成 1 个，失败 1 个，保留原文件 1 个 · 节省 3.00M");
    EXPECT_EQ(OverallPercent(videos, images), 0) << "only running batches count";

    videos.Queued(5);
    videos.Ended(5, Outcome::Finished, -500);  // a result that grew saves nothing
    EXPECT_EQ(videos.Text(), "完成 1 个，失败 0 个 · 节省 0B");
}

}  // namespace
