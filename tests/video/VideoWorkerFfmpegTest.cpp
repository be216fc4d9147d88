/*
 * Runs VideoWorker end to end with the real ffmpeg encoder, on small clips that SetUpTestSuite
 * makes once into a shared temporary folder. A job follows this path: its file is added to the
 * VideoQueue, a ParamRecord is set when one is given, and the job is enqueued. The test then reads
 * events from receiver_ until the job finishes or fails, measures the result and calls
 * FinishVideoJob; Compress keeps this order, and tests that skip it keep the same order by hand.
 * Output goes to the per-test out_ folder, where the tests check names, streams and emptiness.
 * StuckFfmpegTest puts a shell-script encoder with short limits in place of the real one, to see a
 * hung encoder ended and the next job still run.
 */
#include <gtest/gtest.h>

#include <signal.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <tuple>

#include "VideoTestSupport.h"
#include "engine/VideoResult.h"
#include "engine/VideoWorker.h"
#include "support/TempDir.h"

namespace {

// The worker with the real encoder on clips made once for the suite.
class FfmpegWorkerTest : public testing::Test {
  protected:
    static void SetUpTestSuite() {
        clips_ = std::make_unique<TempDir>();
        // made_ turns false at the first clip the encoder fails to make, and && skips every
        // RunFfmpeg after it. SetUp then fails each test instead of running it with clips missing.
        made_ = RunFfmpeg({"-f", "lavfi", "-i", "testsrc2=size=320x240:rate=25:duration=3", "-f", "lavfi",
                           "-i", "sine=frequency=440:duration=3", "-c:v", "mpeg4", "-q:v", "2", "-c:a",
                           "pcm_s16le", "-shortest", Clip("with-audio.mov")}) &&
                RunFfmpeg({"-f", "lavfi", "-i", "testsrc2=size=320x240:rate=25:duration=2", "-c:v", "mpeg4",
                           "-q:v", "2", Clip("silent.avi")});
        // Plain text under a video extension, used to see a broken input fail and write nothing.
        std::ofstream(*clips_ / "notes.mp4") << "this is a note, not a video\n";
        // 4:2:0 with odd sides, which H.264 cannot take as it is.
        made_ =
            made_ && RunFfmpeg({"-f", "lavfi", "-i", "testsrc2=size=321x241:rate=25:duration=1,format=rgb24",
                                "-pix_fmt", "yuv420p", "-c:v", "mpeg4", Clip("odd.mkv")});
        // A source cut off after 40% of its bytes: its header still says 4 s.
        made_ = made_ && RunFfmpeg({"-f", "lavfi", "-i", "testsrc2=size=320x240:rate=25:duration=4", "-c:v",
                                    "mpeg4", "-q:v", "2", Clip("long.mkv")});
        // long.mkv only exists when made_ is true. Multiplying before dividing keeps integer
        // precision: 12345 bytes become 49380 / 10 = 4938.
        if (made_) {
            std::filesystem::resize_file(Clip("long.mkv"),
                                         std::filesystem::file_size(Clip("long.mkv")) * 4 / 10);
        }
    }
    // StuckFfmpegTest inherits these static functions, so its suite makes and deletes its own
    // clips in the same shared clips_.
    static void TearDownTestSuite() { clips_.reset(); }
    // Valid only between SetUpTestSuite and TearDownTestSuite, while clips_ holds a folder.
    static std::string Clip(const std::string& name) { return (*clips_ / name).string(); }

    void SetUp() override {
        // A failed ASSERT in SetUp ends the test before its body runs.
        ASSERT_TRUE(made_) << "the encoder could not make the test clips";
        // Each test of this fixture starts with a worker on an empty encoder path and default
        // EncoderLimits.
        StartWorker("", {});
    }

    // The output folder is handed over as a callback that returns out_'s path. worker_ is declared
    // after out_, queue_ and receiver_, so it is destroyed before them.
    void StartWorker(const std::string& encoderPath, const EncoderLimits& limits) {
        worker_ = std::make_unique<VideoWorker>(
            queue_, receiver_,
            VideoWorkerSetup{encoderPath, [this] { return out_.path().string(); }, {}, {}, limits});
    }

    // Runs the job of the file at path (with record, when given) to its end, as the main window would.
    std::pair<uint32_t, std::optional<VideoResult>> Compress(
        const std::string& path, std::optional<ParamRecord> record = std::nullopt) {
        // Task ids start at 1 and grow with each job, so every job in a test has its own id.
        const int32_t taskId = ++lastTaskId_;
        queue_.AddFile(taskId, *MakeFileEntry(path));
        if (record) {
            // The record's task id is overwritten here, which is why Record leaves it at 0.
            record->taskId = taskId;
            queue_.SetParamRecord(*record);
        }
        queue_.EnqueueVideoJob(taskId);
        // Blocks until the job's last event, or until a minute passes with no event.
        const auto events = EventsUntilEnd(receiver_);
        EXPECT_FALSE(events.empty());
        // With no events, end is 0 and both last-failure fields are cleared.
        const uint32_t end = events.empty() ? 0 : events.back().message;
        lastFailure_ = end == kVideoFailedMessage ? events.back().failed->message : "";
        lastDetail_ = end == kVideoFailedMessage ? events.back().failed->detail : "";
        // Measured before FinishVideoJob is called for the task.
        auto result = MeasureVideoResult(queue_, taskId);
        queue_.FinishVideoJob(taskId);
        return {end, result};
    }

    static ParamRecord Record(int compressType, int videoType, int width = 0, int height = 0) {
        // Callers only vary the arguments here and, in one test, the codec field afterwards.
        return ParamRecord{0, compressType, videoType, 0, width, height, 0, 2, 0, 44100, 0, 96000, 0, 0};
    }

    // Shared by every test of a suite. Being inline lets these static members be defined inside
    // the class.
    static inline std::unique_ptr<TempDir> clips_;
    static inline bool made_ = false;
    TempAccount account_;
    TempDir out_;
    VideoQueue queue_;
    EventQueue<EngineEvent> receiver_;
    std::unique_ptr<VideoWorker> worker_;
    int32_t lastTaskId_ = 0;
    std::string lastFailure_;  // the plain words of the last job that failed
    std::string lastDetail_;   // and the encoder's own words for it
};

TEST_F(FfmpegWorkerTest, DefaultJobWritesH264AndAacIntoTheOutputFolder) {
    auto [end, result] = Compress(Clip("with-audio.mov"));
    ASSERT_EQ(end, kVideoFinishedMessage);
    ASSERT_TRUE(result);
    // The output takes the source's base name, with an .mp4 extension, inside out_.
    EXPECT_EQ(result->outputPath, (out_ / "with-audio.mp4").string());
    EXPECT_GT(result->resultSize, 0);
    // sourceSize must equal the byte size of the input file.
    EXPECT_EQ(result->sourceSize, static_cast<int64_t>(std::filesystem::file_size(Clip("with-audio.mov"))));
    const auto streams = ReadStreams(result->outputPath);
    ASSERT_TRUE(streams);
    EXPECT_EQ(streams->videoCodec, "h264");
    EXPECT_EQ(streams->audioCodec, "aac");
    EXPECT_EQ(streams->width, 320);

    // the same file again never overwrites the first result
    std::tie(end, result) = Compress(Clip("with-audio.mov"));
    ASSERT_TRUE(result);
    EXPECT_EQ(result->outputPath, (out_ / "with-audio(2).mp4").string());
}

TEST_F(FfmpegWorkerTest, ProgressKnowsTheDuration) {
    // Runs the job by hand with task id 1 rather than through Compress, so the test sees the
    // progress events themselves.
    queue_.AddFile(1, *MakeFileEntry(Clip("with-audio.mov")));
    queue_.EnqueueVideoJob(1);
    const auto events = EventsUntilEnd(receiver_);
    ASSERT_FALSE(events.empty());
    ASSERT_EQ(events.back().message, kVideoFinishedMessage);
    // The clip lasts 3 s, so each reported duration must be within 100 ms of 3000.
    EXPECT_NEAR(static_cast<double>(events.back().finished->progress.durationMs), 3000, 100);
    for (const auto& event : events) {
        if (event.progress) {
            EXPECT_NEAR(static_cast<double>(event.progress->durationMs), 3000, 100);
        }
    }
    queue_.FinishVideoJob(1);
}

TEST_F(FfmpegWorkerTest, EveryContainerGetsItsExtension) {
    // By this table, videoType 7 also yields mp4, the same as 0.
    const std::pair<int, const char*> rows[] = {{0, "mp4"}, {1, "flv"}, {2, "mov"}, {3, "mkv"}, {7, "mp4"}};
    for (const auto& [videoType, extension] : rows) {
        const auto [end, result] = Compress(Clip("silent.avi"), Record(0, videoType));
        ASSERT_EQ(end, kVideoFinishedMessage) << extension;
        ASSERT_TRUE(result) << extension;
        EXPECT_EQ(std::filesystem::path(result->outputPath).extension(), std::string(".") + extension);
        const auto streams = ReadStreams(result->outputPath);
        ASSERT_TRUE(streams) << extension;
        EXPECT_EQ(streams->videoCodec, "h264") << extension;
        // silent.avi was made with no audio input, so ReadStreams must find no audio stream in the
        // output.
        EXPECT_EQ(streams->audioCodec, "") << "a clip without sound stays without";
    }
}

// H.265 and AV1 land in the containers that take them; FLV keeps H.264; a codec that cannot take the job
// fails at once in plain words, leaving nothing behind.
TEST_F(FfmpegWorkerTest, EveryCodecLandsInTheContainersThatTakeIt) {
    struct Row {
        int codec;
        int videoType;
        const char* videoCodec;  // empty: fails
    };
    // Codec 1 into videoType 0 gives hevc, and codec 2 into 3 gives av1. Codec 1 into 1 still
    // gives h264, and codec 2 into 2 fails.
    const Row rows[] = {{1, 0, "hevc"}, {2, 3, "av1"}, {1, 1, "h264"}, {2, 2, ""}};
    for (const Row& row : rows) {
        ParamRecord record = Record(0, row.videoType);
        record.codec = row.codec;
        const auto [end, result] = Compress(Clip("silent.avi"), record);
        // An empty expected codec marks the row that must fail.
        if (*row.videoCodec == '\0') {
            EXPECT_EQ(end, kVideoFailedMessage);
            EXPECT_NE(lastFailure_.find("AV1 cannot be written into MOV"), std::string::npos) << lastFailure_;
            EXPECT_EQ(lastDetail_, "");  // the row shows the plain words once
            continue;
        }
        ASSERT_EQ(end, kVideoFinishedMessage) << row.videoCodec << ": " << lastFailure_;
        const auto streams = ReadStreams(result->outputPath);
        ASSERT_TRUE(streams);
        EXPECT_EQ(streams->videoCodec, row.videoCodec);
    }
    // Three rows finish and one fails, so exactly three files may be in out_; the failed job must
    // have left nothing.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(out_.path()), {}), 3);
}

TEST_F(FfmpegWorkerTest, BothSizesSetTheFrameSize) {
    // Giving both sides makes 160x96 replace the 320x240 source frame.
    const auto [end, result] = Compress(Clip("silent.avi"), Record(0, 0, 160, 96));
    ASSERT_EQ(end, kVideoFinishedMessage);
    const auto streams = ReadStreams(result->outputPath);
    ASSERT_TRUE(streams);
    EXPECT_EQ(streams->width, 160);
    EXPECT_EQ(streams->height, 96);
}

TEST_F(FfmpegWorkerTest, DeeperLevelGivesASmallerFile) {
    const auto general = Compress(Clip("with-audio.mov"), Record(0, 0));
    // compressType 2 against 0 on the same clip; only the result sizes are compared.
    const auto limit = Compress(Clip("with-audio.mov"), Record(2, 0));
    ASSERT_TRUE(general.second && limit.second);
    EXPECT_LT(limit.second->resultSize, general.second->resultSize);
}

TEST_F(FfmpegWorkerTest, BrokenInputFailsWithoutOutput) {
    const auto [end, result] = Compress(Clip("notes.mp4"));
    EXPECT_EQ(end, kVideoFailedMessage);
    // These are the exact words the worker reports for input it cannot read as video.
    EXPECT_EQ(lastFailure_, "the file is damaged, incomplete or not a video");
    EXPECT_FALSE(result);
    EXPECT_TRUE(std::filesystem::is_empty(out_.path())) << "nothing partial stays behind";
}

// Odd sides grow to the next even size: an odd source is padded, an odd chosen size rounded up.
TEST_F(FfmpegWorkerTest, OddFrameSizesAreEncoded) {
    // Without a record, the 321x241 source comes out as 322x242; a chosen 161x97 comes out as
    // 162x98.
    const std::tuple<std::optional<ParamRecord>, int, int> rows[] = {{std::nullopt, 322, 242},
                                                                     {Record(0, 0, 161, 97), 162, 98}};
    for (const auto& [record, width, height] : rows) {
        const auto [end, result] = Compress(Clip("odd.mkv"), record);
        ASSERT_EQ(end, kVideoFinishedMessage) << lastFailure_;
        const auto streams = ReadStreams(result->outputPath);
        ASSERT_TRUE(streams);
        EXPECT_EQ(streams->videoCodec, "h264");
        EXPECT_EQ(streams->width, width);
        EXPECT_EQ(streams->height, height);
    }
}

TEST_F(FfmpegWorkerTest, TruncatedSourceFinishesWithAWarning) {
    queue_.AddFile(1, *MakeFileEntry(Clip("long.mkv")));
    queue_.EnqueueVideoJob(1);
    const auto events = EventsUntilEnd(receiver_);
    ASSERT_FALSE(events.empty());
    ASSERT_EQ(events.back().message, kVideoFinishedMessage);
    // The header promises 4 s but only about 40% of the bytes remain. The job still ends as
    // finished, and its finished record carries a warning naming the 4.00 s.
    EXPECT_NE(events.back().finished->warning.find("of 4.00 s came out"), std::string::npos)
        << events.back().finished->warning;
    queue_.FinishVideoJob(1);

    // a whole source has nothing to warn about
    queue_.AddFile(2, *MakeFileEntry(Clip("with-audio.mov")));
    queue_.EnqueueVideoJob(2);
    const auto whole = EventsUntilEnd(receiver_);
    ASSERT_EQ(whole.back().message, kVideoFinishedMessage);
    EXPECT_EQ(whole.back().finished->warning, "");
    queue_.FinishVideoJob(2);
}

TEST_F(FfmpegWorkerTest, AnyFileNameReachesTheEncoderWhole) {
    // The name mixes a leading dash, both kinds of quote, a shell variable and non-ASCII letters.
    // The output must keep the name unchanged apart from its extension.
    const std::string name = "-it's \"odd\" $HOME 视频.mov";
    // The source is copied into out_, so it sits in the output folder next to its output, which
    // differs only by extension.
    std::filesystem::copy_file(Clip("silent.avi"), out_ / name);
    const auto [end, result] = Compress((out_ / name).string());
    ASSERT_EQ(end, kVideoFinishedMessage);
    ASSERT_TRUE(result);
    EXPECT_EQ(result->outputPath, (out_ / "-it's \"odd\" $HOME 视频.mp4").string());
}

// The real encoder, stuck: stopped (SIGSTOP) in the middle of a run, or lingering after it has closed its
// output. The worker ends it, leaves nothing behind and goes on with the next job.
class StuckFfmpegTest : public FfmpegWorkerTest {
  protected:
    // Takes the place of the base SetUp entirely, so the default worker is never started in this
    // fixture.
    void SetUp() override {
        ASSERT_TRUE(made_) << "the encoder could not make the test clips";
        const auto ffmpeg = FindEncoder();
        ASSERT_TRUE(ffmpeg);
        // "$3" is the source. A source that stalls is read at half speed, so the run is long enough to
        // be stopped in its middle.
        WriteScript(dir_.path() / "encoder",
                    "echo $$ > '" + PidFile() + "'\ncase \"$3\" in\n" + "*stalls*) exec '" + *ffmpeg +
                        "' -readrate 0.5 \"$@\" ;;\n" + "*lingers*) '" + *ffmpeg + "' \"$@\"\n" +
                        "  exec sleep 600 >&- 2>&- ;;\n" + "*) exec '" + *ffmpeg + "' \"$@\" ;;\nesac\n");
        // The first limit, 2 s, matches the "no progress from the encoder for 2 s" detail expected
        // below.
        StartWorker((dir_.path() / "encoder").string(), {std::chrono::seconds(2), std::chrono::seconds(1)});
    }
    std::string PidFile() const { return (dir_.path() / "encoder.pid").string(); }
    // Reads the pid the script wrote; the result is 0 when the file is missing or holds no number.
    pid_t EncoderPid() const {
        pid_t pid = 0;
        std::ifstream(PidFile()) >> pid;
        return pid;
    }
    // The file name picks the script's branch. copy_file throws when the target already exists,
    // hence the task id in the name of each next job.
    int32_t AddJob(const std::string& name) {
        const int32_t taskId = ++lastTaskId_;
        std::filesystem::copy_file(Clip("with-audio.mov"), dir_.path() / name);
        queue_.AddFile(taskId, *MakeFileEntry((dir_.path() / name).string()));
        queue_.EnqueueVideoJob(taskId);
        return taskId;
    }

    TempDir dir_;
};

TEST_F(StuckFfmpegTest, AStuckEncoderIsEndedAndTheNextJobRuns) {
    struct Row {
        const char* source;
        bool stopMidway;
        const char* detail;
    };
    const Row rows[] = {{"stalls.mov", true, "no progress from the encoder for 2 s"},
                        {"lingers.mov", false, "the encoder ended its output but did not exit"}};
    for (const Row& row : rows) {
        const int32_t stuck = AddJob(row.source);
        // The next job is queued before the stuck one ends, to see the worker move on to it.
        const int32_t next = AddJob("next" + std::to_string(stuck) + ".mov");
        auto event = NextVideoEvent(receiver_);
        ASSERT_TRUE(event && event->message == kVideoJobTakenMessage) << row.source;
        if (row.stopMidway) {
            event = NextVideoEvent(receiver_);
            ASSERT_TRUE(event && event->message == kVideoProgressMessage) << row.source;
            // SIGSTOP freezes the encoder right after its first progress event, so no more
            // progress comes and the 2 s limit runs out.
            ASSERT_EQ(kill(EncoderPid(), SIGSTOP), 0) << row.source;
        }
        const auto events = EventsUntilEnd(receiver_);
        ASSERT_FALSE(events.empty()) << row.source;
        ASSERT_EQ(events.back().message, kVideoFailedMessage) << row.source;
        EXPECT_EQ(events.back().failed->reason, VideoFailure::EncoderStalled);
        EXPECT_EQ(events.back().failed->message, "the video encoder stopped responding and was ended");
        EXPECT_EQ(events.back().failed->detail, row.detail);
        // Signal 0 only checks whether the pid exists. -1 means no such process: the encoder was
        // killed and reaped.
        EXPECT_EQ(kill(EncoderPid(), 0), -1) << row.source << ": the encoder was ended and reaped";
        EXPECT_TRUE(std::filesystem::is_empty(out_.path())) << row.source << ": nothing partial stays";
        queue_.FinishVideoJob(stuck);

        const auto nextEvents = EventsUntilEnd(receiver_);
        ASSERT_FALSE(nextEvents.empty()) << row.source;
        EXPECT_EQ(nextEvents.back().message, kVideoFinishedMessage) << row.source;
        ASSERT_TRUE(MeasureVideoResult(queue_, next)) << row.source;
        // Removing the next job's output leaves out_ empty for the next row's emptiness check.
        std::filesystem::remove(MeasureVideoResult(queue_, next)->outputPath);
        queue_.FinishVideoJob(next);
    }
}

}  // namespace
