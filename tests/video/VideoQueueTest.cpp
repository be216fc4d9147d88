#include "engine/VideoQueue.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "VideoTestSupport.h"
#include "engine/VideoResult.h"
#include "engine/VideoWorker.h"
#include "support/TempDir.h"

namespace {

TEST(VideoQueueTest, TaskIsWaitingAtMostOnce) {
    VideoQueue queue;
    queue.EnqueueVideoJob(4);
    queue.EnqueueVideoJob(4);
    EXPECT_EQ(queue.WaitingCount(), 1u);
    EXPECT_TRUE(queue.IsWaiting(4));
}

TEST(VideoQueueTest, ParamRecordIsReplacedNotAdded) {
    VideoQueue queue;
    ParamRecord record;
    record.taskId = 2;
    record.compressType = 1;
    EXPECT_EQ(queue.SetParamRecord(record), 1u);
    record.compressType = 2;
    EXPECT_EQ(queue.SetParamRecord(record), 1u);
    EXPECT_EQ(queue.FindParamRecord(2)->compressType, 2);
    EXPECT_TRUE(queue.RemoveParamRecord(2));
    EXPECT_FALSE(queue.RemoveParamRecord(2));
    EXPECT_EQ(queue.FindParamRecord(2), std::nullopt);
}

// A stand-in encoder: it announces a duration, writes the output file (its last argument) and
// reports the end, unless the source name selects another behaviour.
constexpr const char* kGoodRun =
    "for last; do :; done\n"
    "echo '  Duration: 00:00:01.00, start: 0.000000, bitrate: 1 kb/s' >&2\n"
    "printf 'frame=1 time=00:00:00.50 bitrate=1\\r' >&2\n"
    "echo data > \"$last\"\n"
    "echo 'video:1kB audio:0kB muxing overhead: 1%' >&2\n";

// A worker on stand-in encoders; the test thread plays the main window: it handles the messages and
// calls FinishVideoJob, so the next job can only start when the test lets it.
class VideoWorkerFixture : public testing::Test {
  protected:
    void StartWorker(const std::string& otherRun = "exit 9\n") {
        WriteScript(dir_ / "encoder", "case \"$3\" in\n*good*)\n" + std::string(kGoodRun) + ";;\n*)\n" +
                                          otherRun + ";;\nesac\n");
        worker_ = std::make_unique<VideoWorker>(
            queue_, receiver_,
            VideoWorkerSetup{(dir_ / "encoder").string(), [this] { return out_.path().string(); }});
    }

    void AddFile(int32_t taskId, const std::string& name) {
        std::ofstream(dir_ / name) << "source";
        queue_.AddFile(taskId, *MakeFileEntry((dir_ / name).string()));
    }

    // The next message, which must exist.
    VideoEvent Next() {
        auto event = NextVideoEvent(receiver_);
        EXPECT_TRUE(event) << "no message from the worker";
        return event ? std::move(*event) : VideoEvent{};
    }

    // Expects the worker to take taskId and run it to its end; returns the last message.
    VideoEvent RunTaken(int32_t taskId) {
        const auto taken = Next();
        EXPECT_EQ(taken.message, kVideoJobTakenMessage);
        EXPECT_EQ(taken.taskId, taskId);
        auto events = EventsUntilEnd(receiver_);
        if (events.empty()) {
            ADD_FAILURE() << "job " << taskId << " never ended";
            return {};
        }
        EXPECT_EQ(events.back().taskId, taskId);
        // Until the test finishes it, the job holds the only running place.
        EXPECT_TRUE(queue_.IsRunning(taskId));
        EXPECT_EQ(queue_.RunningCount(), 1u);
        return std::move(events.back());
    }

    TempAccount account_;
    TempDir dir_;
    TempDir out_;
    VideoQueue queue_;
    EventQueue<EngineEvent> receiver_;
    std::unique_ptr<VideoWorker> worker_;
};

TEST_F(VideoWorkerFixture, FiveJobsRunOneAfterAnotherInQueueOrder) {
    StartWorker();
    for (int32_t id = 1; id <= 5; ++id) {
        AddFile(id, "good" + std::to_string(id) + ".mov");
    }
    const std::vector<int32_t> order = {3, 1, 5, 2, 4};
    for (int32_t id : order) {
        queue_.EnqueueVideoJob(id);
    }
    for (size_t i = 0; i < order.size(); ++i) {
        const auto end = RunTaken(order[i]);
        EXPECT_EQ(end.message, kVideoFinishedMessage);
        EXPECT_EQ(queue_.WaitingCount(), order.size() - i - 1);
        queue_.FinishVideoJob(order[i]);
    }
    for (int32_t id : order) {
        EXPECT_TRUE(std::filesystem::exists(out_ / ("good" + std::to_string(id) + ".mp4")));
    }
}

TEST_F(VideoWorkerFixture, TaskEnqueuedTwiceWhileWaitingRunsOnce) {
    StartWorker();
    AddFile(1, "good-a.mov");
    AddFile(2, "good-b.mov");
    AddFile(3, "good-c.mov");
    queue_.EnqueueVideoJob(1);
    queue_.EnqueueVideoJob(2);
    queue_.EnqueueVideoJob(2);
    queue_.EnqueueVideoJob(3);
    for (int32_t id : {1, 2, 3}) {
        RunTaken(id);
        queue_.FinishVideoJob(id);
    }
    EXPECT_EQ(queue_.WaitingCount(), 0u);
    EXPECT_FALSE(std::filesystem::exists(out_ / "good-b(2).mp4"));
}

TEST_F(VideoWorkerFixture, CompressAgainWhileRunningRunsOnceMoreAfterwards) {
    StartWorker();
    AddFile(1, "good.mov");
    queue_.EnqueueVideoJob(1);
    const auto taken = Next();
    ASSERT_EQ(taken.message, kVideoJobTakenMessage);
    queue_.EnqueueVideoJob(1);
    EXPECT_TRUE(queue_.IsWaiting(1));
    // a job waiting or running keeps its file
    EXPECT_FALSE(queue_.RemoveFile(1));

    auto events = EventsUntilEnd(receiver_);
    ASSERT_EQ(events.back().message, kVideoFinishedMessage);
    EXPECT_EQ(MeasureVideoResult(queue_, 1)->outputPath, (out_ / "good.mp4").string());
    queue_.FinishVideoJob(1);

    EXPECT_EQ(RunTaken(1).message, kVideoFinishedMessage);
    EXPECT_EQ(MeasureVideoResult(queue_, 1)->outputPath, (out_ / "good(2).mp4").string());
    queue_.FinishVideoJob(1);
    EXPECT_TRUE(queue_.RemoveFile(1));
}

struct StandInCase {
    const char* name;
    const char* run;  // what the stand-in encoder does for the first job
    uint32_t message;
    VideoFailure reason;
    int64_t durationMs;
};

class StandInEncoderTest : public VideoWorkerFixture, public testing::WithParamInterface<StandInCase> {};

// Whatever the encoder does, its job ends with one message and the next job runs after it.
TEST_P(StandInEncoderTest, JobEndsAndTheNextRuns) {
    StartWorker(GetParam().run);
    AddFile(1, "odd.mov");
    AddFile(2, "good.mov");
    queue_.EnqueueVideoJob(1);
    queue_.EnqueueVideoJob(2);

    const auto end = RunTaken(1);
    EXPECT_EQ(end.message, GetParam().message);
    if (end.failed) {
        EXPECT_EQ(end.failed->reason, GetParam().reason);
    }
    if (end.finished) {
        EXPECT_EQ(end.finished->progress.durationMs, GetParam().durationMs);
    }
    queue_.FinishVideoJob(1);
    EXPECT_EQ(RunTaken(2).message, kVideoFinishedMessage);
    queue_.FinishVideoJob(2);
}

INSTANTIATE_TEST_SUITE_P(
    Behaviours, StandInEncoderTest,
    testing::Values(
        StandInCase{"FailureToken", "echo 'Conversion failed!' >&2\nexit 1\n", kVideoFailedMessage,
                    VideoFailure::EncoderReported, 0},
        StandInCase{"BothTokensInOneWrite",
                    "printf 'video:0kB muxing overhead: unknown\\nConversion failed!\\n' >&2\nexit 1\n",
                    kVideoFailedMessage, VideoFailure::EncoderReported, 0},
        StandInCase{"UnknownDuration",
                    "echo '  Duration: N/A, start: 0.0' >&2\necho 'video:1kB muxing overhead: 1%' >&2\n",
                    kVideoFinishedMessage,
                    {},
                    0},
        StandInCase{"TokenSplitAcrossWrites",
                    "echo '  Duration: 00:01:05.50, start: 0.0' >&2\nprintf 'video:1kB muxing ove' >&2\n"
                    "printf 'rhead: 1%%\\n' >&2\n",
                    kVideoFinishedMessage,
                    {},
                    65500},
        StandInCase{"ExitWithoutTokenStatusZero", "exit 0\n", kVideoFinishedMessage, {}, 0},
        StandInCase{"ExitWithoutTokenStatusTwo", "echo 'broken input' >&2\nexit 2\n", kVideoFailedMessage,
                    VideoFailure::EncoderExited, 0},
        StandInCase{"KilledBySignal", "kill -KILL $$\n", kVideoFailedMessage, VideoFailure::EncoderExited,
                    0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(VideoWorkerFixture, MissingEncoderFailsEveryJobAndTheWorkerGoesOn) {
    std::filesystem::create_directory(dir_ / "empty");
    ScopedEnv path("PATH", (dir_ / "empty").string());
    worker_ = std::make_unique<VideoWorker>(queue_, receiver_,
                                            VideoWorkerSetup{"", [this] { return out_.path().string(); }});
    AddFile(1, "a.mov");
    AddFile(2, "b.mov");
    queue_.EnqueueVideoJob(1);
    queue_.EnqueueVideoJob(2);
    for (int32_t id : {1, 2}) {
        const auto end = RunTaken(id);
        ASSERT_EQ(end.message, kVideoFailedMessage);
        EXPECT_EQ(end.failed->reason, VideoFailure::EncoderNotStarted);
        queue_.FinishVideoJob(id);
    }
}

TEST_F(VideoWorkerFixture, FinishedJobWithoutOutputFileHasNoResult) {
    StartWorker("echo 'video:1kB muxing overhead: 1%' >&2\n");
    AddFile(1, "odd.mov");
    queue_.EnqueueVideoJob(1);
    EXPECT_EQ(RunTaken(1).message, kVideoFinishedMessage);
    EXPECT_EQ(MeasureVideoResult(queue_, 1), std::nullopt);
    queue_.FinishVideoJob(1);
}

TEST_F(VideoWorkerFixture, StopEndsARunningEncoder) {
    StartWorker("exec sleep 600\n");
    AddFile(1, "odd.mov");
    AddFile(2, "good.mov");
    queue_.EnqueueVideoJob(1);
    queue_.EnqueueVideoJob(2);
    ASSERT_EQ(Next().message, kVideoJobTakenMessage);
    worker_->Stop();
    const auto events = EventsUntilEnd(receiver_);
    ASSERT_FALSE(events.empty());
    EXPECT_EQ(events.back().message, kVideoFailedMessage);
    EXPECT_TRUE(queue_.IsWaiting(2));
}

}  // namespace
