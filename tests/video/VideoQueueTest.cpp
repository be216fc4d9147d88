#include "engine/VideoQueue.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include <signal.h>

#include "VideoTestSupport.h"
#include "engine/CancelledRunEnd.h"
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

// Cancelling: a waiting job leaves the queue, a running run is asked to stop and keeps its place until it
// is finished; only then is the job free to go or to run again.
TEST(VideoQueueTest, CancelTakesAWaitingJobOutAndStopsARunningOne) {
    VideoQueue queue;
    for (int32_t id : {1, 2, 3}) {
        queue.AddFile(id, FileEntry{"a.mp4", "/videos/a.mp4", 10});
        queue.EnqueueVideoJob(id);
    }
    const std::optional<VideoRun> run = queue.TakeNextJob();
    ASSERT_TRUE(run);
    ASSERT_EQ(run->taskId, 1);
    queue.EnqueueVideoJob(1);  // compress again while it runs

    struct Row {
        int32_t taskId;
        bool wasWaiting;
        bool wasRunning;
    };
    const Row rows[] = {
        {2, true, false},   // waiting
        {1, true, true},    // running and queued again: both go
        {1, false, false},  // cancelled already
        {7, false, false},  // not in the queue
    };
    for (const Row& row : rows) {
        const CancelledJob found = queue.CancelVideoJob(row.taskId);
        EXPECT_EQ(found.wasWaiting, row.wasWaiting) << row.taskId;
        EXPECT_EQ(found.wasRunning, row.wasRunning) << row.taskId;
        EXPECT_FALSE(queue.IsPending(row.taskId)) << row.taskId;
    }
    EXPECT_TRUE(run->stop.stop_requested());
    EXPECT_TRUE(queue.IsRunning(1));
    EXPECT_TRUE(queue.IsCancelledRun(1));
    EXPECT_EQ(queue.PendingTaskIds(), std::vector<int32_t>{3});
    // The row of a cancelled run may go while the run ends; a waiting one may not.
    EXPECT_FALSE(queue.RemoveFile(3));
    EXPECT_TRUE(queue.RemoveFile(2));

    queue.FinishVideoJob(1);
    EXPECT_FALSE(queue.IsCancelledRun(1));
    const std::optional<VideoRun> next = queue.TakeNextJob();
    ASSERT_TRUE(next);
    EXPECT_EQ(next->taskId, 3);
    EXPECT_FALSE(next->stop.stop_requested());
}

// A run cancelled after it had published its result: the result goes when the run's end is handled.
TEST(VideoQueueTest, TheResultOfACancelledRunIsRemovedAtItsEnd) {
    TempDir out;
    VideoQueue queue;
    queue.AddFile(1, FileEntry{"a.mp4", "/videos/a.mp4", 10});
    queue.EnqueueVideoJob(1);
    ASSERT_TRUE(queue.TakeNextJob());
    const std::string result = (out / "a.mp4").string();
    std::ofstream(result) << "video";
    queue.SetOutputPath(1, result);
    EXPECT_FALSE(EndCancelledVideoRun(queue, 1)) << "not cancelled: the run's end is the row's";
    EXPECT_TRUE(std::filesystem::exists(result));

    queue.CancelVideoJob(1);
    EXPECT_TRUE(EndCancelledVideoRun(queue, 1));
    EXPECT_FALSE(std::filesystem::exists(result));
    EXPECT_EQ(queue.RunningCount(), 0u);
}

// A stand-in encoder: it announces a duration, writes a real one-second clip to the output file (its
// last argument) and reports the end, unless the source name selects another behaviour ("$CLIP" in
// otherRun names that clip).
std::string GoodRun(const std::string& clip) {
    return "for last; do :; done\n"
           "echo '  Duration: 00:00:01.00, start: 0.000000, bitrate: 1 kb/s' >&2\n"
           "printf 'frame=1 time=00:00:00.50 bitrate=1\\r' >&2\n"
           "cp '" +
           clip +
           "' \"$last\"\n"
           "echo 'video:1kB audio:0kB muxing overhead: 1%' >&2\n";
}

// A worker on stand-in encoders; the test thread plays the main window: it handles the messages and
// calls FinishVideoJob, so the next job can only start when the test lets it.
class VideoWorkerFixture : public testing::Test {
  protected:
    static void SetUpTestSuite() {
        clips_ = std::make_unique<TempDir>();
        made_ = RunFfmpeg({"-f", "lavfi", "-i", "testsrc2=size=64x48:rate=10:duration=1", "-c:v", "mpeg4",
                           (*clips_ / "clip.mp4").string()}) &&
                RunFfmpeg({"-f", "lavfi", "-i", "testsrc2=size=96x64:rate=10:duration=2", "-c:v", "mpeg4",
                           (*clips_ / "other.mp4").string()});
    }
    static void TearDownTestSuite() { clips_.reset(); }
    static std::string Clip(const std::string& name = "clip.mp4") { return (*clips_ / name).string(); }

    void StartWorker(const std::string& otherRun = "exit 9\n") {
        ASSERT_TRUE(made_) << "the encoder could not make the test clip";
        WriteScript(dir_ / "encoder", "CLIP='" + Clip() +
                                          "'\nfor last; do :; done\ncase \"$3\" in\n*good*)\n" +
                                          GoodRun(Clip()) + ";;\n*)\n" + otherRun + ";;\nesac\n");
        worker_ = std::make_unique<VideoWorker>(
            queue_, receiver_,
            VideoWorkerSetup{
                (dir_ / "encoder").string(), [this] { return out_.path().string(); }, {}, {}, {}});
    }

    // The names in the output folder, hidden ones too.
    std::vector<std::string> OutputNames() const {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(out_.path())) {
            names.push_back(entry.path().filename().string());
        }
        return names;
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

    static inline std::unique_ptr<TempDir> clips_;
    static inline bool made_ = false;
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
    const char* plain = "";  // the failure in plain words
};

class StandInEncoderTest : public VideoWorkerFixture, public testing::WithParamInterface<StandInCase> {};

// Whatever the encoder does, its job ends with one message, the output folder holds the checked result
// under its final name or nothing at all, and the next job runs after it.
TEST_P(StandInEncoderTest, JobEndsWithACheckedResultOrNothing) {
    StartWorker(GetParam().run);
    AddFile(1, "odd.mov");
    AddFile(2, "good.mov");
    queue_.EnqueueVideoJob(1);
    queue_.EnqueueVideoJob(2);

    const auto end = RunTaken(1);
    EXPECT_EQ(end.message, GetParam().message);
    if (end.failed) {
        EXPECT_EQ(end.failed->reason, GetParam().reason);
        EXPECT_EQ(end.failed->message, GetParam().plain) << end.failed->detail;
        EXPECT_EQ(OutputNames(), std::vector<std::string>{}) << "a failed run leaves nothing behind";
        EXPECT_EQ(MeasureVideoResult(queue_, 1), std::nullopt);
    }
    if (end.finished) {
        EXPECT_EQ(end.finished->progress.durationMs, GetParam().durationMs);
        EXPECT_EQ(OutputNames(), std::vector<std::string>{"odd.mp4"});
    }
    queue_.FinishVideoJob(1);
    EXPECT_EQ(RunTaken(2).message, kVideoFinishedMessage);
    queue_.FinishVideoJob(2);
}

INSTANTIATE_TEST_SUITE_P(
    Behaviours, StandInEncoderTest,
    testing::Values(
        StandInCase{"FailureToken", "echo 'Conversion failed!' >&2\nexit 1\n", kVideoFailedMessage,
                    VideoFailure::EncoderReported, 0, "the video encoder could not convert this file"},
        StandInCase{"BothTokensInOneWrite",
                    "printf 'video:0kB muxing overhead: unknown\\nConversion failed!\\n' >&2\nexit 1\n",
                    kVideoFailedMessage, VideoFailure::EncoderReported, 0,
                    "the video encoder could not convert this file"},
        StandInCase{"UnknownDuration",
                    "cp \"$CLIP\" \"$last\"\necho '  Duration: N/A, start: 0.0' >&2\n"
                    "echo 'video:1kB muxing overhead: 1%' >&2\n",
                    kVideoFinishedMessage,
                    {},
                    0},
        StandInCase{"TokenSplitAcrossWrites",
                    "cp \"$CLIP\" \"$last\"\necho '  Duration: 00:01:05.50, start: 0.0' >&2\n"
                    "printf 'video:1kB muxing ove' >&2\nprintf 'rhead: 1%%\\n' >&2\n",
                    kVideoFinishedMessage,
                    {},
                    65500},
        StandInCase{
            "ExitWithoutTokenStatusZero", "cp \"$CLIP\" \"$last\"\nexit 0\n", kVideoFinishedMessage, {}, 0},
        StandInCase{"ExitWithoutTokenStatusTwo", "echo 'broken input' >&2\nexit 2\n", kVideoFailedMessage,
                    VideoFailure::EncoderExited, 0, "the video encoder stopped unexpectedly"},
        StandInCase{"KilledBySignal", "head -c 2000 \"$CLIP\" > \"$last\"\nkill -KILL $$\n",
                    kVideoFailedMessage, VideoFailure::EncoderExited, 0,
                    "the video encoder stopped unexpectedly"},
        // A full disk: the encoder still prints its closing line and exits with 0.
        StandInCase{"WriteErrorThenStatusZero",
                    "cp \"$CLIP\" \"$last\"\n"
                    "echo \"Error writing trailer of $last: No space left on device\" >&2\n"
                    "echo 'video:1kB audio:0kB muxing overhead: 1%' >&2\nexit 0\n",
                    kVideoFailedMessage, VideoFailure::WriteFailed, 0, "no space left on the disk"},
        StandInCase{"StatusZeroWithoutOutput", "echo 'video:1kB muxing overhead: 1%' >&2\n",
                    kVideoFailedMessage, VideoFailure::OutputInvalid, 0,
                    "the video encoder wrote no playable video"},
        StandInCase{"StatusZeroWithDamagedOutput", "head -c 300 \"$CLIP\" > \"$last\"\n", kVideoFailedMessage,
                    VideoFailure::OutputInvalid, 0, "the video encoder wrote no playable video"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(VideoWorkerFixture, MissingEncoderFailsEveryJobAndTheWorkerGoesOn) {
    std::filesystem::create_directory(dir_ / "empty");
    ScopedEnv path("PATH", (dir_ / "empty").string());
    worker_ = std::make_unique<VideoWorker>(
        queue_, receiver_, VideoWorkerSetup{"", [this] { return out_.path().string(); }, {}, {}, {}});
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

// Two queues (two windows, two front ends) compress files of the same name into one folder at the same
// moment: each result gets its own name, none replaces the other.
TEST_F(VideoWorkerFixture, TwoQueuesWritingIntoOneFolderKeepBothResults) {
    ASSERT_TRUE(made_);
    // Each stand-in copies its source once both have started, so that both results are named together.
    WriteScript(dir_ / "gated",
                "for last; do :; done\ni=0\n"
                "while [ ! -e '" +
                    (dir_ / "go").string() +
                    "' ] && [ $i -lt 1200 ]; do sleep 0.05; i=$((i+1)); done\n"
                    "cp \"$3\" \"$last\"\n");
    const std::filesystem::path sources[] = {dir_ / "a", dir_ / "b"};
    VideoQueue queues[2];
    EventQueue<EngineEvent> receivers[2];
    std::unique_ptr<VideoWorker> workers[2];
    for (int i = 0; i < 2; ++i) {
        std::filesystem::create_directory(sources[i]);
        std::filesystem::copy_file(Clip(i == 0 ? "clip.mp4" : "other.mp4"), sources[i] / "clip.mov");
        queues[i].AddFile(1, *MakeFileEntry((sources[i] / "clip.mov").string()));
        queues[i].EnqueueVideoJob(1);
        workers[i] = std::make_unique<VideoWorker>(
            queues[i], receivers[i],
            VideoWorkerSetup{(dir_ / "gated").string(), [this] { return out_.path().string(); }, {}, {}, {}});
    }
    for (auto& receiver : receivers) {
        const auto taken = NextVideoEvent(receiver);
        ASSERT_TRUE(taken && taken->message == kVideoJobTakenMessage);
    }
    std::ofstream(dir_ / "go") << "";
    std::set<std::string> outputs;
    for (int i = 0; i < 2; ++i) {
        const auto events = EventsUntilEnd(receivers[i]);
        ASSERT_FALSE(events.empty());
        ASSERT_EQ(events.back().message, kVideoFinishedMessage);
        const auto result = MeasureVideoResult(queues[i], 1);
        ASSERT_TRUE(result);
        EXPECT_EQ(result->resultSize,
                  static_cast<int64_t>(std::filesystem::file_size(sources[i] / "clip.mov")))
            << "each result holds its own source";
        outputs.insert(std::filesystem::path(result->outputPath).filename().string());
        queues[i].FinishVideoJob(1);
    }
    EXPECT_EQ(outputs, (std::set<std::string>{"clip.mp4", "clip(2).mp4"}));
    EXPECT_EQ(OutputNames().size(), 2u);
}

// Cancelling the running job ends its encoder (no process is left) and its partial output; the worker
// goes on with the next job, and a cancelled waiting job never runs.
TEST_F(VideoWorkerFixture, CancelEndsTheRunningEncoderAndTheWorkerGoesOn) {
    const std::filesystem::path pidFile = dir_ / "encoder.pid";
    // The encoder reports progress once its process id is written down.
    StartWorker("cp \"$CLIP\" \"$last\"\necho $$ > '" + pidFile.string() +
                "'\nprintf 'frame=1 time=00:00:00.50 bitrate=1\\r' >&2\nexec sleep 600\n");
    AddFile(1, "odd.mov");
    AddFile(2, "good-waiting.mov");
    AddFile(3, "good-next.mov");
    for (int32_t id : {1, 2, 3}) {
        queue_.EnqueueVideoJob(id);
    }
    ASSERT_EQ(Next().message, kVideoJobTakenMessage);
    ASSERT_EQ(Next().message, kVideoProgressMessage);
    pid_t encoder = 0;
    std::ifstream(pidFile) >> encoder;
    ASSERT_GT(encoder, 0);

    EXPECT_TRUE(queue_.CancelVideoJob(2).wasWaiting);
    EXPECT_TRUE(queue_.CancelVideoJob(1).wasRunning);
    const auto events = EventsUntilEnd(receiver_);
    ASSERT_FALSE(events.empty());
    ASSERT_EQ(events.back().message, kVideoFailedMessage);
    EXPECT_EQ(events.back().failed->reason, VideoFailure::Stopped);
    EXPECT_EQ(kill(encoder, 0), -1) << "the encoder was ended and reaped";
    EXPECT_EQ(OutputNames(), std::vector<std::string>{}) << "the partial output goes with the cancelled run";
    EXPECT_TRUE(EndCancelledVideoRun(queue_, 1));

    EXPECT_EQ(RunTaken(3).message, kVideoFinishedMessage);
    queue_.FinishVideoJob(3);
    EXPECT_EQ(OutputNames(), std::vector<std::string>{"good-next.mp4"});
}

TEST_F(VideoWorkerFixture, StopEndsARunningEncoder) {
    StartWorker("cp \"$CLIP\" \"$last\"\nexec sleep 600\n");
    AddFile(1, "odd.mov");
    AddFile(2, "good.mov");
    queue_.EnqueueVideoJob(1);
    queue_.EnqueueVideoJob(2);
    ASSERT_EQ(Next().message, kVideoJobTakenMessage);
    worker_->Stop();
    const auto events = EventsUntilEnd(receiver_);
    ASSERT_FALSE(events.empty());
    ASSERT_EQ(events.back().message, kVideoFailedMessage);
    EXPECT_EQ(events.back().failed->reason, VideoFailure::Stopped);
    EXPECT_TRUE(queue_.IsWaiting(2));
    EXPECT_EQ(OutputNames(), std::vector<std::string>{}) << "the partial output goes with the stopped run";
}

}  // namespace
