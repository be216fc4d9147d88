#include "engine/EncoderCommand.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/VideoJobSettings.h"
#include "settings/ConfigKeys.h"
#include "support/TempDir.h"

namespace {

ParamRecord Record(int compressType, int videoType, int width, int height) {
    ParamRecord record;
    record.taskId = 1;
    record.compressType = compressType;
    record.videoType = videoType;
    record.width = width;
    record.height = height;
    record.channel = 1;
    record.sampleRate = 22050;
    record.bitrate = 64000;
    return record;
}

TEST(VideoJobSettingsTest, FreshConfigurationGivesTheDefaults) {
    TempAccount account;
    const auto settings = ResolveVideoJobSettings(3, std::nullopt, VideoUiValues{});
    EXPECT_EQ(settings.preset, "ultrafast");
    EXPECT_EQ(settings.crf, 28);
    EXPECT_EQ(settings.bitrate, 128000);
    EXPECT_EQ(settings.sampleRate, 44100);
    EXPECT_EQ(settings.channel, 2);
    EXPECT_EQ(settings.extension, "mp4");
    EXPECT_FALSE(settings.HasFrameSize());
}

TEST(VideoJobSettingsTest, ConfigurationIsReadWhenTheJobIsTaken) {
    TempAccount account;
    WriteInt(kCompressType, 1);
    WriteInt(kVideoType, 3);
    WriteInt(kVideoRatioWidth, 640);
    WriteInt(kVideoRatioHeight, 360);
    auto settings = ResolveVideoJobSettings(3, std::nullopt, VideoUiValues{});
    EXPECT_EQ(settings.crf, 34);
    EXPECT_EQ(settings.extension, "mkv");
    EXPECT_EQ(settings.width, 640);
    // a job with its own record ignores the configuration
    settings = ResolveVideoJobSettings(3, Record(2, 1, 0, 0), VideoUiValues{});
    EXPECT_EQ(settings.crf, 38);
    EXPECT_EQ(settings.extension, "flv");
}

struct LevelCase {
    int compressType;
    int videoType;
    VideoUiValues ui;
    int crf;
    const char* preset;
    const char* extension;
};

class VideoLevelTest : public testing::TestWithParam<LevelCase> {};

TEST_P(VideoLevelTest, ChoosesCrfPresetAndExtension) {
    const auto settings =
        MakeVideoJobSettings(Record(GetParam().compressType, GetParam().videoType, 0, 0), GetParam().ui);
    EXPECT_EQ(settings.crf, GetParam().crf);
    EXPECT_EQ(settings.preset, GetParam().preset);
    EXPECT_EQ(settings.extension, GetParam().extension);
}

INSTANTIATE_TEST_SUITE_P(Levels, VideoLevelTest,
                         testing::Values(LevelCase{0, 0, {}, 28, "ultrafast", "mp4"},
                                         LevelCase{1, 1, {}, 34, "ultrafast", "flv"},
                                         LevelCase{2, 2, {}, 38, "ultrafast", "mov"},
                                         LevelCase{9, 3, {}, 28, "ultrafast", "mkv"},
                                         LevelCase{0, 7, {}, 28, "ultrafast", "mp4"},
                                         // the quality check box puts the slider value in place of the level
                                         LevelCase{2, 0, {true, 22, false}, 22, "ultrafast", "mp4"},
                                         LevelCase{1, 0, {false, 22, true}, 34, "fast", "mp4"}));

TEST(EncoderCommandTest, FormsTheCommandLineAndTheSameArguments) {
    const auto settings = MakeVideoJobSettings(Record(0, 0, 1280, 720), VideoUiValues{});
    const auto command = BuildEncoderCommand("/opt/bin/ffmpeg", "/v/a b.mov", settings, "/o/a b.mp4");
    EXPECT_EQ(
        command.text,
        "\"/opt/bin/ffmpeg\" -y -i \"/v/a b.mov\" -s \"1280*720\" -vcodec h264 -acodec aac -preset ultrafast "
        "-crf 28 -ab 64000 -ar 22050 -ac 1 \"/o/a b.mp4\"");
    const std::vector<std::string> expected = {"/opt/bin/ffmpeg", "-y",        "-i",    "/v/a b.mov", "-s",
                                               "1280*720",        "-vcodec",   "h264",  "-acodec",    "aac",
                                               "-preset",         "ultrafast", "-crf",  "28",         "-ab",
                                               "64000",           "-ar",       "22050", "-ac",        "1",
                                               "/o/a b.mp4"};
    EXPECT_EQ(command.arguments, expected);
}

TEST(EncoderCommandTest, NoFrameSizeUnlessBothAreSet) {
    const auto settings = MakeVideoJobSettings(Record(0, 0, 1280, 0), VideoUiValues{});
    const auto command = BuildEncoderCommand("/ffmpeg", "/v/a.mov", settings, "/o/a.mp4");
    EXPECT_EQ(command.text.find(" -s "), std::string::npos);
    EXPECT_EQ(command.arguments.size(), 19u);
}

TEST(EncoderCommandTest, RelativeNamesBecomeAbsolutePaths) {
    const auto settings = MakeVideoJobSettings(Record(0, 0, 0, 0), VideoUiValues{});
    const auto command = BuildEncoderCommand("/ffmpeg", "-rf.mov", settings, "pipe:out.mp4");
    EXPECT_EQ(command.arguments[3], (std::filesystem::current_path() / "-rf.mov").string());
    EXPECT_EQ(command.arguments.back(), (std::filesystem::current_path() / "pipe:out.mp4").string());
}

}  // namespace
