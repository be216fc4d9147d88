/*
 * Checks ProbeMediaDuration on clips made by the real encoder once per suite in a shared temporary
 * folder. It gives seconds for a video or audio stream, 0 for a file that is missing or not media,
 * and -1 for a file without any video or audio stream. SetUp stops every test when the clips could
 * not be made.
 */
#include "engine/MediaProbe.h"

#include <gtest/gtest.h>

#include <fstream>
#include <memory>

#include "VideoTestSupport.h"
#include "support/TempDir.h"

namespace {

// Clips made once for the whole suite with the real encoder.
class MediaProbeTest : public testing::Test {
  protected:
    static void SetUpTestSuite() {
        dir_ = std::make_unique<TempDir>();
        // The && chain stops at the first failed encoder run, so ok_ is true only when all three
        // clips exist.
        ok_ = RunFfmpeg({"-f", "lavfi", "-i", "testsrc2=size=160x120:rate=25:duration=2", "-f", "lavfi", "-i",
                         "sine=frequency=440:duration=2", "-c:v", "libx264", "-preset", "ultrafast", "-c:a",
                         "aac", "-shortest", Path("video.mp4")}) &&
              RunFfmpeg(
                  {"-f", "lavfi", "-i", "sine=frequency=440:duration=3", "-c:a", "aac", Path("audio.m4a")}) &&
              RunFfmpeg({"-f", "lavfi", "-i", "testsrc2=size=160x120:rate=25:duration=2.5", "-c:v", "libx264",
                         "-preset", "ultrafast", Path("video.mkv")});
        // This file has a video extension but holds text, which shows that the probe judges a file
        // by its content.
        std::ofstream(*dir_ / "notes.mp4") << "this is a note, not a video\n";
        std::ofstream(*dir_ / "subtitles.srt") << "1\n00:00:00,000 --> 00:00:01,000\nhello\n\n";
    }
    static void TearDownTestSuite() { dir_.reset(); }
    static std::string Path(const std::string& name) { return (*dir_ / name).string(); }

    void SetUp() override { ASSERT_TRUE(ok_) << "the encoder could not make the test clips"; }

    // The static members keep the folder alive across every test of the suite, and
    // TearDownTestSuite deletes it.
    static inline std::unique_ptr<TempDir> dir_;
    static inline bool ok_ = false;
};

TEST_F(MediaProbeTest, VideoStreamDuration) {
    EXPECT_NEAR(ProbeMediaDuration(Path("video.mp4")), 2.0, 0.1);
}

TEST_F(MediaProbeTest, AudioOnlyFileHasItsAudioDuration) {
    EXPECT_NEAR(ProbeMediaDuration(Path("audio.m4a")), 3.0, 0.1);
}

// The clip lasts 2.5 s, but the expected value is exactly 2.0 because the container's duration is
// cut to whole seconds.
TEST_F(MediaProbeTest, StreamWithoutDurationTakesTheContainersInWholeSeconds) {
    EXPECT_EQ(ProbeMediaDuration(Path("video.mkv")), 2.0);
}

TEST_F(MediaProbeTest, NotMediaGivesZero) {
    EXPECT_EQ(ProbeMediaDuration(Path("notes.mp4")), 0.0);
    EXPECT_EQ(ProbeMediaDuration(Path("missing.mp4")), 0.0);
    // A duration of zero is still formatted as digits; only a negative one shows dashes.
    EXPECT_EQ(FormatDurationText(ProbeMediaDuration(Path("notes.mp4"))), "00:00:00");
}

TEST_F(MediaProbeTest, NoVideoOrAudioStreamGivesMinusOne) {
    EXPECT_EQ(ProbeMediaDuration(Path("subtitles.srt")), -1.0);
}

}  // namespace
