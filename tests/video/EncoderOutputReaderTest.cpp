#include "engine/EncoderOutputReader.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "VideoTestSupport.h"

namespace {

using namespace std::chrono_literals;

constexpr int32_t kTaskId = 7;

// A reader on a clock the test moves by hand, posting to a queue the test drains.
class ReaderFixture : public testing::Test {
  protected:
    std::vector<VideoEvent> Drain() {
        std::vector<VideoEvent> events;
        while (auto posted = receiver_.TakeFor(0ms)) {
            events.push_back(ToVideoEvent(*posted));
        }
        return events;
    }

    EventQueue<EngineEvent> receiver_;
    std::chrono::steady_clock::time_point now_{};
    EncoderOutputReader reader_{kTaskId, receiver_, [this] { return now_; }};
};

TEST_F(ReaderFixture, PostsProgressAtMostOnceASecondAndTheEndAtOnce) {
    reader_.Consume("  Duration: 00:00:10.00, start: 0.000000\nframe=1 time=00:00:01.00 x\r");
    now_ += 400ms;
    reader_.Consume("frame=2 time=00:00:02.00 x\r");
    now_ += 600ms;
    reader_.Consume("frame=3 time=00:00:03.00 x\r");
    now_ += 100ms;
    reader_.Consume("frame=4 time=00:00:04.00 x\rvideo:1kB audio:1kB muxing overhead: 1%\n");

    const auto events = Drain();
    ASSERT_EQ(events.size(), 3u);
    EXPECT_EQ(events[0].message, kVideoProgressMessage);
    EXPECT_EQ(events[0].progress->timeMs, 1000);
    EXPECT_EQ(events[0].progress->durationMs, 10000);
    EXPECT_EQ(events[1].progress->timeMs, 3000);
    EXPECT_EQ(events[2].message, kVideoFinishedMessage);
    EXPECT_EQ(events[2].taskId, kTaskId);
    EXPECT_EQ(events[2].finished->progress.timeMs, 4000);
    EXPECT_TRUE(reader_.Ended());
}

TEST_F(ReaderFixture, UnknownDurationStaysZero) {
    reader_.Consume("  Duration: N/A, start: 0.000000\nsize=1kB time=00:00:01.00 x\r");
    const auto events = Drain();
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].progress->durationMs, 0);
    EXPECT_EQ(events[0].progress->timeMs, 1000);
}

TEST_F(ReaderFixture, NothingIsPostedAfterTheEnd) {
    reader_.Consume("Conversion failed!\n");
    reader_.Consume("frame=4 time=00:00:04.00 x\rvideo:1kB muxing overhead: 1%\n");
    reader_.Finish(1);
    const auto events = Drain();
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].message, kVideoFailedMessage);
}

struct EndCase {
    const char* name;
    std::vector<std::string> chunks;
    int exitStatus;
    uint32_t message;
    VideoFailure reason;
};

class ReaderEndTest : public ReaderFixture, public testing::WithParamInterface<EndCase> {};

// Every run ends with exactly one finished or failed message.
TEST_P(ReaderEndTest, EndsOnce) {
    for (const auto& chunk : GetParam().chunks) {
        reader_.Consume(chunk);
    }
    reader_.Finish(GetParam().exitStatus);
    auto events = Drain();
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].message, GetParam().message);
    EXPECT_EQ(events[0].taskId, kTaskId);
    if (events[0].failed) {
        EXPECT_EQ(events[0].failed->reason, GetParam().reason);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Ends, ReaderEndTest,
    testing::Values(
        EndCase{"FinishedToken", {"video:1kB muxing overhead: 1%\n"}, 0, kVideoFinishedMessage, {}},
        EndCase{"FailureTokenThenStatusZero",
                {"Conversion failed!\n"},
                0,
                kVideoFailedMessage,
                VideoFailure::EncoderReported},
        EndCase{"BothTokensInOneChunk",
                {"video:0kB muxing overhead: unknown\nConversion failed!\n"},
                1,
                kVideoFailedMessage,
                VideoFailure::EncoderReported},
        EndCase{"TokenWithoutLineEnd", {"video:1kB muxing ove", "rhead: 1%"}, 0, kVideoFinishedMessage, {}},
        EndCase{"NoTokenStatusZero", {"Stream mapping:\n"}, 0, kVideoFinishedMessage, {}},
        EndCase{"NoTokenStatusOne",
                {"x.mp4: No such file or directory\n"},
                1,
                kVideoFailedMessage,
                VideoFailure::EncoderExited},
        EndCase{"NoOutputKilled", {}, 137, kVideoFailedMessage, VideoFailure::EncoderExited}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ReaderFixture, ExitWithoutTokenTellsTheLastDiagnostic) {
    reader_.Consume("/v/x.mp4: No such file or directory\n");
    reader_.Finish(1);
    const auto events = Drain();
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].failed->detail, "encoder exited with status 1: /v/x.mp4: No such file or directory");
}

}  // namespace
