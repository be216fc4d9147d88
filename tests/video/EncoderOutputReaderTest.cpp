/*
 * Checks EncoderOutputReader on a clock the test moves by hand. The reader is built with a task
 * id, the queue it posts to and a clock function. Consume feeds it output chunks, posts progress
 * no more than once a second, and returns whether the encoder showed any movement. Progress gives
 * the latest time, and Finish(exitStatus) turns the output and the status into an EncoderRunEnd.
 * Finish posts nothing to the queue.
 */
#include "engine/EncoderOutputReader.h"

#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "VideoTestSupport.h"

namespace {

using namespace std::chrono_literals;

constexpr int32_t kTaskId = 7;

// A reader on a clock the test moves by hand, posting to a queue the test drains.
class ReaderFixture : public testing::Test {
  protected:
    // TakeFor(0ms) returns at once, so Drain collects only what is already queued and stops when
    // it is empty.
    std::vector<VideoEvent> Drain() {
        std::vector<VideoEvent> events;
        while (auto posted = receiver_.TakeFor(0ms)) {
            events.push_back(ToVideoEvent(*posted));
        }
        return events;
    }

    EventQueue<EngineEvent> receiver_;
    // Members are built in declaration order, so receiver_ and now_ exist before reader_ takes
    // them. The lambda reads now_ on each call, so each "now_ +=" in a test is seen by the reader.
    std::chrono::steady_clock::time_point now_{};
    EncoderOutputReader reader_{kTaskId, receiver_, [this] { return now_; }};
};

// Trace: at 0 ms the 1000 ms time is posted. At 400 ms, 2000 is held back. At 1000 ms, a full
// second after the last post, 3000 is posted. At 1100 ms, 4000 is held back, yet Progress() still
// reports it.
TEST_F(ReaderFixture, PostsProgressAtMostOnceASecond) {
    reader_.Consume("  Duration: 00:00:10.00, start: 0.000000\nframe=1 time=00:00:01.00 x\r");
    now_ += 400ms;
    reader_.Consume("frame=2 time=00:00:02.00 x\r");
    now_ += 600ms;
    reader_.Consume("frame=3 time=00:00:03.00 x\r");
    now_ += 100ms;
    reader_.Consume("frame=4 time=00:00:04.00 x\rvideo:1kB audio:1kB muxing overhead: 1%\n");

    const auto events = Drain();
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0].message, kVideoProgressMessage);
    EXPECT_EQ(events[0].progress->timeMs, 1000);
    EXPECT_EQ(events[0].progress->durationMs, 10000);
    EXPECT_EQ(events[1].progress->timeMs, 3000);
    EXPECT_EQ(reader_.Progress().timeMs, 4000);
    EXPECT_FALSE(reader_.Finish(0).failure);
    EXPECT_TRUE(Drain().empty()) << "the end is the worker's to post";
}

// "Duration: N/A" leaves durationMs at 0, while the progress time is still posted.
TEST_F(ReaderFixture, UnknownDurationStaysZero) {
    reader_.Consume("  Duration: N/A, start: 0.000000\nsize=1kB time=00:00:01.00 x\r");
    const auto events = Drain();
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].progress->durationMs, 0);
    EXPECT_EQ(events[0].progress->timeMs, 1000);
}

// Progress that repeats its frame count and time (only its speed and rate change with the clock) is no
// sign of life; any other line, or a new frame count or time, is.
TEST_F(ReaderFixture, TellsWhenTheEncoderMovesOn) {
    // The second identical line gives false. Frame 0 to 12 gives true even with time N/A, and so
    // does 12 with a new time of 0.40. The partial "frame=   1" gives false because its line is
    // not finished. Once finished it reads frame 13, time 0.52, and gives true.
    const std::pair<const char*, bool> chunks[] = {
        {"  Duration: 00:00:10.00, start: 0.000000\n", true},
        {"frame=    0 fps=0.0 q=0.0 size=       0kB time=N/A bitrate=N/A speed=N/A\r", true},
        {"frame=    0 fps=0.0 q=0.0 size=       0kB time=N/A bitrate=N/A speed=N/A\r", false},
        {"frame=   12 fps=5.0 q=28.0 size=       0kB time=N/A bitrate=N/A speed=N/A\r", true},
        {"frame=   12 fps=4.1 q=28.0 size=       1kB time=00:00:00.40 bitrate=20.5kbits/s speed=0.2x\r",
         true},
        {"frame=   12 fps=3.9 q=28.0 size=       1kB time=00:00:00.40 bitrate=20.5kbits/s speed=0.1x\r",
         false},
        {"frame=   1", false},
        {"3 fps=3.9 q=28.0 size=       1kB time=00:00:00.52 bitrate=20.5kbits/s speed=0.1x\r", true},
        {"[aac @ 0x1] Queue input is backward in time\n", true},
    };
    for (const auto& [chunk, moves] : chunks) {
        EXPECT_EQ(reader_.Consume(chunk), moves) << chunk;
    }
}

// failure is std::nullopt for a successful run. detail is the line Finish is expected to report.
struct EndCase {
    const char* name;
    std::vector<std::string> chunks;
    int exitStatus;
    std::optional<VideoFailure> failure;
    std::string detail;
};

class ReaderEndTest : public ReaderFixture, public testing::WithParamInterface<EndCase> {};

// The output and the exit status together tell whether the run succeeded, and the most specific line.
TEST_P(ReaderEndTest, TellsHowTheRunEnded) {
    for (const auto& chunk : GetParam().chunks) {
        reader_.Consume(chunk);
    }
    const EncoderRunEnd end = reader_.Finish(GetParam().exitStatus);
    EXPECT_EQ(end.failure, GetParam().failure);
    EXPECT_EQ(end.detail, GetParam().detail);
}

// A failure token outweighs status 0. A finished token without a line end still counts once Finish
// flushes it. With no token, status 0 succeeds, and a nonzero status gives "encoder exited with
// status N", followed by the last line if there is one. A trailer write error wins over a finished
// token and status 0. A bracketed cause wins over the generic and [aac] lines after it.
INSTANTIATE_TEST_SUITE_P(
    Ends, ReaderEndTest,
    testing::Values(
        EndCase{"FinishedToken", {"video:1kB muxing overhead: 1%\n"}, 0, std::nullopt, {}},
        EndCase{"FailureTokenThenStatusZero",
                {"x.mp4: Invalid data found when processing input\nConversion failed!\n"},
                0,
                VideoFailure::EncoderReported,
                "x.mp4: Invalid data found when processing input"},
        EndCase{"BothTokensInOneChunk",
                {"video:0kB muxing overhead: unknown\nConversion failed!\n"},
                1,
                VideoFailure::EncoderReported,
                ""},
        EndCase{"TokenWithoutLineEnd", {"video:1kB muxing ove", "rhead: 1%"}, 0, std::nullopt, {}},
        EndCase{"NoTokenStatusZero", {"Stream mapping:\n"}, 0, std::nullopt, "Stream mapping:"},
        EndCase{"NoTokenStatusOne",
                {"/v/x.mp4: No such file or directory\n"},
                1,
                VideoFailure::EncoderExited,
                "encoder exited with status 1: /v/x.mp4: No such file or directory"},
        EndCase{"NoOutputKilled", {}, 137, VideoFailure::EncoderExited, "encoder exited with status 137"},
        EndCase{"WriteErrorThenClosingLineAndStatusZero",
                {"av_interleaved_write_frame(): No space left on device\n",
                 "Error writing trailer of /o/.a.partial.mp4: No space left on device\n",
                 "frame=50 time=00:00:02.00 x\rvideo:1kB audio:0kB muxing overhead: 1%\n"},
                0,
                VideoFailure::WriteFailed,
                "Error writing trailer of /o/.a.partial.mp4: No space left on device"},
        EndCase{
            "CauseBeforeTheGenericLines",
            {"[libx264 @ 0x1] width not divisible by 2 (321x241)\n",
             "Error initializing output stream 0:0 -- Error while opening encoder for output stream #0:0 - "
             "maybe incorrect parameters such as bit_rate, rate, width or height\n",
             "[aac @ 0x2] 2 frames left in the queue on closing\nConversion failed!\n"},
            1,
            VideoFailure::EncoderReported,
            "[libx264 @ 0x1] width not divisible by 2 (321x241)"},
        EndCase{"OnlyAGenericLine",
                {"Error initializing output stream 0:0 -- maybe incorrect parameters\nConversion failed!\n"},
                1,
                VideoFailure::EncoderReported,
                "Error initializing output stream 0:0 -- maybe incorrect parameters"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
