#include <gtest/gtest.h>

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
        made_ = RunFfmpeg({"-f", "lavfi", "-i", "testsrc2=size=320x240:rate=25:duration=3", "-f", "lavfi",
                           "-i", "sine=frequency=440:duration=3", "-c:v", "mpeg4", "-q:v", "2", "-c:a",
                           "pcm_s16le", "-shortest", Clip("with-audio.mov")}) &&
                RunFfmpeg({"-f", "lavfi", "-i", "testsrc2=size=320x240:rate=25:duration=2", "-c:v", "mpeg4",
                           "-q:v", "2", Clip("silent.avi")});
        std::ofstream(*clips_ / "notes.mp4") << "this is a note, not a video\n";
        // 4:2:0 with odd sides, which H.264 cannot take as it is.
        made_ =
            made_ && RunFfmpeg({"-f", "lavfi", "-i", "testsrc2=size=321x241:rate=25:duration=1,format=rgb24",
                                "-pix_fmt", "yuv420p", "-c:v", "mpeg4", Clip("odd.mkv")});
        // A source cut off after 40% of its bytes: its header still says 4 s.
        made_ = made_ && RunFfmpeg({"-f", "lavfi", "-i", "testsrc2=size=320x240:rate=25:duration=4", "-c:v",
                                    "mpeg4", "-q:v", "2", Clip("long.mkv")});
        if (made_) {
            std::filesystem::resize_file(Clip("long.mkv"),
                                         std::filesystem::file_size(Clip("long.mkv")) * 4 / 10);
        }
    }
    static void TearDownTestSuite() { clips_.reset(); }
    static std::string Clip(const std::string& name) { return (*clips_ / name).string(); }

    void SetUp() override {
        ASSERT_TRUE(made_) << "the encoder could not make the test clips";
        worker_ = std::make_unique<VideoWorker>(
            queue_, receiver_, VideoWorkerSetup{"", [this] { return out_.path().string(); }, {}, {}});
    }

    // Runs the job of the file at path (with record, when given) to its end, as the main window would.
    std::pair<uint32_t, std::optional<VideoResult>> Compress(
        const std::string& path, std::optional<ParamRecord> record = std::nullopt) {
        const int32_t taskId = ++lastTaskId_;
        queue_.AddFile(taskId, *MakeFileEntry(path));
        if (record) {
            record->taskId = taskId;
            queue_.SetParamRecord(*record);
        }
        queue_.EnqueueVideoJob(taskId);
        const auto events = EventsUntilEnd(receiver_);
        EXPECT_FALSE(events.empty());
        const uint32_t end = events.empty() ? 0 : events.back().message;
        lastFailure_ = end == kVideoFailedMessage ? events.back().failed->message : "";
        auto result = MeasureVideoResult(queue_, taskId);
        queue_.FinishVideoJob(taskId);
        return {end, result};
    }

    static ParamRecord Record(int compressType, int videoType, int width = 0, int height = 0) {
        return ParamRecord{0, compressType, videoType, 0, width, height, 0, 2, 0, 44100, 0, 96000};
    }

    static inline std::unique_ptr<TempDir> clips_;
    static inline bool made_ = false;
    TempAccount account_;
    TempDir out_;
    VideoQueue queue_;
    EventQueue<EngineEvent> receiver_;
    std::unique_ptr<VideoWorker> worker_;
    int32_t lastTaskId_ = 0;
    std::string lastFailure_;  // the plain words of the last job that failed
};

TEST_F(FfmpegWorkerTest, DefaultJobWritesH264AndAacIntoTheOutputFolder) {
    auto [end, result] = Compress(Clip("with-audio.mov"));
    ASSERT_EQ(end, kVideoFinishedMessage);
    ASSERT_TRUE(result);
    EXPECT_EQ(result->outputPath, (out_ / "with-audio.mp4").string());
    EXPECT_GT(result->resultSize, 0);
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
    queue_.AddFile(1, *MakeFileEntry(Clip("with-audio.mov")));
    queue_.EnqueueVideoJob(1);
    const auto events = EventsUntilEnd(receiver_);
    ASSERT_FALSE(events.empty());
    ASSERT_EQ(events.back().message, kVideoFinishedMessage);
    EXPECT_NEAR(static_cast<double>(events.back().finished->progress.durationMs), 3000, 100);
    for (const auto& event : events) {
        if (event.progress) {
            EXPECT_NEAR(static_cast<double>(event.progress->durationMs), 3000, 100);
        }
    }
    queue_.FinishVideoJob(1);
}

TEST_F(FfmpegWorkerTest, EveryContainerGetsItsExtension) {
    const std::pair<int, const char*> rows[] = {{0, "mp4"}, {1, "flv"}, {2, "mov"}, {3, "mkv"}, {7, "mp4"}};
    for (const auto& [videoType, extension] : rows) {
        const auto [end, result] = Compress(Clip("silent.avi"), Record(0, videoType));
        ASSERT_EQ(end, kVideoFinishedMessage) << extension;
        ASSERT_TRUE(result) << extension;
        EXPECT_EQ(std::filesystem::path(result->outputPath).extension(), std::string(".") + extension);
        const auto streams = ReadStreams(result->outputPath);
        ASSERT_TRUE(streams) << extension;
        EXPECT_EQ(streams->videoCodec, "h264") << extension;
        EXPECT_EQ(streams->audioCodec, "") << "a clip without sound stays without";
    }
}

TEST_F(FfmpegWorkerTest, BothSizesSetTheFrameSize) {
    const auto [end, result] = Compress(Clip("silent.avi"), Record(0, 0, 160, 96));
    ASSERT_EQ(end, kVideoFinishedMessage);
    const auto streams = ReadStreams(result->outputPath);
    ASSERT_TRUE(streams);
    EXPECT_EQ(streams->width, 160);
    EXPECT_EQ(streams->height, 96);
}

TEST_F(FfmpegWorkerTest, DeeperLevelGivesASmallerFile) {
    const auto general = Compress(Clip("with-audio.mov"), Record(0, 0));
    const auto limit = Compress(Clip("with-audio.mov"), Record(2, 0));
    ASSERT_TRUE(general.second && limit.second);
    EXPECT_LT(limit.second->resultSize, general.second->resultSize);
}

TEST_F(FfmpegWorkerTest, BrokenInputFailsWithoutOutput) {
    const auto [end, result] = Compress(Clip("notes.mp4"));
    EXPECT_EQ(end, kVideoFailedMessage);
    EXPECT_EQ(lastFailure_, "the file is damaged, incomplete or not a video");
    EXPECT_FALSE(result);
    EXPECT_TRUE(std::filesystem::is_empty(out_.path())) << "nothing partial stays behind";
}

// Odd sides grow to the next even size: an odd source is padded, an odd chosen size rounded up.
TEST_F(FfmpegWorkerTest, OddFrameSizesAreEncoded) {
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
    const std::string name = "-it's \"odd\" $HOME 视频.mov";
    std::filesystem::copy_file(Clip("silent.avi"), out_ / name);
    const auto [end, result] = Compress((out_ / name).string());
    ASSERT_EQ(end, kVideoFinishedMessage);
    ASSERT_TRUE(result);
    EXPECT_EQ(result->outputPath, (out_ / "-it's \"odd\" $HOME 视频.mp4").string());
}

}  // namespace
