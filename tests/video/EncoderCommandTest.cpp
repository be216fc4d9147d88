/*
 * Checks how a video job's settings are chosen and turned into an encoder command. Settings come
 * from the written configuration, or from a job's own ParamRecord, together with the VideoUiValues
 * check boxes and slider. Compress type, container, codec and speed numbers pick the crf, preset,
 * extension and encoder. BuildEncoderCommand then gives one quoted command text and a matching
 * argument vector. CodecMisfit and PlainVideoFailure turn what a codec cannot do into messages a
 * user can act on.
 */
#include "engine/EncoderCommand.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/VideoCodecs.h"
#include "engine/VideoFailureText.h"
#include "engine/VideoJobSettings.h"
#include "settings/ConfigKeys.h"
#include "support/TempDir.h"

namespace {

// The audio values here (one channel, 22050 Hz, 64000 bit/s) differ from the fresh defaults of 2,
// 44100 and 128000. That lets the command tests see the record's own values reach -ac, -ar and
// -ab.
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

// With nothing written and no record (std::nullopt), each field falls back to its default. No
// frame size is set, so the command will carry no -s.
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

// The values written with WriteInt are read at the moment ResolveVideoJobSettings is called.
// Compress type 1 gives crf 34 and video type 3 gives mkv, matching the rows of VideoLevelTest.
// The second call passes a record with compress type 2 and video type 1, and gets 38 and flv.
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

// The ui values are given as {quality check box, slider value, balanced check box}, as the row
// comments in this file use them.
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

// Compress types 0, 1 and 2 give crf 28, 34 and 38, and the unknown 9 falls back to 28. Video
// types 0 to 3 give mp4, flv, mov and mkv, and the unknown 7 falls back to mp4. The balanced box
// changes only the preset (ultrafast to fast), not the crf.
INSTANTIATE_TEST_SUITE_P(Levels, VideoLevelTest,
                         testing::Values(LevelCase{0, 0, {}, 28, "ultrafast", "mp4"},
                                         LevelCase{1, 1, {}, 34, "ultrafast", "flv"},
                                         LevelCase{2, 2, {}, 38, "ultrafast", "mov"},
                                         LevelCase{9, 3, {}, 28, "ultrafast", "mkv"},
                                         LevelCase{0, 7, {}, 28, "ultrafast", "mp4"},
                                         // the quality check box puts the slider value in place of the level
                                         LevelCase{2, 0, {true, 22, false}, 22, "ultrafast", "mp4"},
                                         LevelCase{1, 0, {false, 22, true}, 34, "fast", "mp4"}));

// The text quotes the encoder, the input, the frame size and the output, while the arguments hold
// the same tokens without quotes. The frame size is written as width*height, and the tokens come
// in the order -y -i, -s, -vcodec, -acodec, -preset, -crf, -ab, -ar, -ac, output.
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

// A width of 1280 with a height of 0 drops both "-s" and its value. That leaves 19 of the 21
// arguments seen in the full command.
TEST(EncoderCommandTest, NoFrameSizeUnlessBothAreSet) {
    const auto settings = MakeVideoJobSettings(Record(0, 0, 1280, 0), VideoUiValues{});
    const auto command = BuildEncoderCommand("/ffmpeg", "/v/a.mov", settings, "/o/a.mp4");
    EXPECT_EQ(command.text.find(" -s "), std::string::npos);
    EXPECT_EQ(command.arguments.size(), 19u);
}

// A name starting with '-' or holding "pipe:" would look like an option or a protocol to ffmpeg,
// so both are prefixed with the current directory. arguments[3] is the input, after the encoder,
// "-y" and "-i".
TEST(EncoderCommandTest, RelativeNamesBecomeAbsolutePaths) {
    const auto settings = MakeVideoJobSettings(Record(0, 0, 0, 0), VideoUiValues{});
    const auto command = BuildEncoderCommand("/ffmpeg", "-rf.mov", settings, "pipe:out.mp4");
    EXPECT_EQ(command.arguments[3], (std::filesystem::current_path() / "-rf.mov").string());
    EXPECT_EQ(command.arguments.back(), (std::filesystem::current_path() / "pipe:out.mp4").string());
}

}  // namespace

namespace {

// codec and speed go into the record. arguments is the extra tail expected just before the output,
// and an empty list means no extra arguments at all.
struct CodecCase {
    int codec;
    int speed;
    int videoType;
    VideoUiValues ui;
    const char* encoder;
    const char* preset;
    int crf;
    std::vector<std::string> arguments;  // after "-ac C", before the output
};

// Compress type 1 fixes the H.264 crf at 34, so each row's crf shows how its encoder maps that 34.
ParamRecord CodecRecord(const CodecCase& row) {
    ParamRecord record = Record(1, row.videoType, 0, 0);  // deep: 34 for H.264
    record.codec = row.codec;
    record.speed = row.speed;
    return record;
}

// H.265 in mp4 (container 0) adds "-tag:v hvc1", but in mkv (3) it adds only the pixel format.
// AV1's preset is a number rather than a name. For AV1 the slider value 22 replaces 34 and maps to
// 23.
TEST(VideoCodecTest, CodecSpeedAndContainerChooseEncoderPresetAndCrf) {
    const std::vector<CodecCase> rows = {
        {0, 0, 0, {}, "h264", "ultrafast", 34, {}},
        {0, 1, 0, {}, "h264", "fast", 34, {}},
        {0, 2, 3, {}, "h264", "medium", 34, {}},
        // the balanced check box lifts only the fastest speed
        {0, 0, 0, {false, 28, true}, "h264", "fast", 34, {}},
        {0, 2, 0, {false, 28, true}, "h264", "medium", 34, {}},
        {1, 0, 0, {}, "libx265", "ultrafast", 27, {"-pix_fmt", "yuv420p", "-tag:v", "hvc1"}},
        {1, 2, 3, {}, "libx265", "medium", 33, {"-pix_fmt", "yuv420p"}},
        {2, 0, 0, {}, "libsvtav1", "12", 43, {"-pix_fmt", "yuv420p"}},
        // the slider's 22 lies between the measured 20 and 23
        {2, 1, 3, {true, 22, false}, "libsvtav1", "10", 23, {"-pix_fmt", "yuv420p"}},
        // FLV takes H.264 only; unknown numbers read as H.264 at the fastest speed
        {1, 2, 1, {}, "h264", "medium", 34, {}},
        {2, 0, 1, {}, "h264", "ultrafast", 34, {}},
        {9, -1, 0, {}, "h264", "ultrafast", 34, {}},
    };
    for (const CodecCase& row : rows) {
        SCOPED_TRACE(testing::Message()
                     << "codec " << row.codec << " speed " << row.speed << " container " << row.videoType);
        const auto settings = MakeVideoJobSettings(CodecRecord(row), row.ui);
        EXPECT_EQ(settings.encoder, row.encoder);
        EXPECT_EQ(settings.preset, row.preset);
        EXPECT_EQ(settings.crf, row.crf);
        const auto command = BuildEncoderCommand("/ffmpeg", "/v/a.mov", settings, "/o/a.out");
        // The last argument is the output, so the slice takes the row.arguments.size() entries
        // just before it. No frame size is given, so index 5 is the value after encoder, -y, -i,
        // input and -vcodec.
        const std::vector<std::string> tail(command.arguments.end() - 1 - row.arguments.size(),
                                            command.arguments.end() - 1);
        EXPECT_EQ(tail, row.arguments);
        EXPECT_EQ(command.arguments[5], row.encoder) << "-vcodec's value";
    }
}

// A lower x264 crf (a better quality asked for) never gives another encoder a higher crf, and every crf
// stays in the encoder's own range, over the whole range the front end and the slider can ask for.
TEST(VideoCodecTest, MappedCrfsFollowTheH264CrfWithinTheEncodersRange) {
    // lowest and highest are each encoder's crf range. previous starts at lowest, so the first
    // mapped crf is also checked against the bottom of the range.
    const struct {
        VideoCodec codec;
        int lowest;
        int highest;
    } codecs[] = {{VideoCodec::H265, 0, 51}, {VideoCodec::Av1, 1, 63}};
    for (const auto& codec : codecs) {
        for (VideoSpeed speed : {VideoSpeed::Fastest, VideoSpeed::Balanced, VideoSpeed::Smallest}) {
            int previous = codec.lowest;
            // Walks every x264 crf from 0 to 51, for each codec and speed. Each crf must be no
            // lower than the one before it and no higher than the encoder's top.
            for (int h264Crf = 0; h264Crf <= 51; ++h264Crf) {
                const int crf = CodecParametersFor(codec.codec, speed, VideoContainer::Mkv, h264Crf).crf;
                SCOPED_TRACE(testing::Message() << "codec " << IniValueOf(codec.codec) << " speed "
                                                << IniValueOf(speed) << " x264 crf " << h264Crf);
                EXPECT_GE(crf, previous);
                EXPECT_LE(crf, codec.highest);
                previous = crf;
            }
        }
    }
}

// AV1 is refused when either side is under 64 pixels, and it is refused in MOV (video type 2). A
// 0x0 size is unknown and passes. H.265 and H.264 pass even at 48x48 and 2x2.
TEST(VideoCodecTest, WhatACodecCannotDoIsSaidInPlainWords) {
    struct Row {
        int codec;
        int videoType;
        int width;
        int height;
        const char* says;  // empty: the codec can
    };
    const std::vector<Row> rows = {
        {2, 0, 48, 240, "AV1 needs a frame of at least 64x64 pixels: choose H.264 or H.265"},
        {2, 3, 320, 63, "at least 64x64"},
        {2, 0, 64, 64, ""},
        {2, 0, 0, 0, ""},  // unknown size: the encoder decides
        {2, 2, 320, 240, "AV1 cannot be written into MOV"},
        {1, 2, 48, 48, ""},
        {0, 0, 2, 2, ""},
    };
    for (const Row& row : rows) {
        ParamRecord record = Record(0, row.videoType, 0, 0);
        record.codec = row.codec;
        const std::string misfit = CodecMisfit(MakeVideoJobSettings(record, {}), row.width, row.height);
        if (*row.says == '\0') {
            EXPECT_EQ(misfit, "") << row.codec << " " << row.width << "x" << row.height;
        } else {
            EXPECT_NE(misfit.find(row.says), std::string::npos) << misfit;
            // A CodecUnfit message is passed through PlainVideoFailure unchanged.
            EXPECT_EQ(PlainVideoFailure(VideoFailure::CodecUnfit, misfit), misfit);
        }
    }
    // An "Unknown encoder" line in an exit message, with or without the status prefix, becomes
    // advice naming the missing encoder.
    EXPECT_EQ(PlainVideoFailure(VideoFailure::EncoderExited,
                                "encoder exited with status 1: Unknown encoder 'libsvtav1'"),
              "this ffmpeg has no AV1 encoder (libsvtav1): choose H.264 in the settings");
    EXPECT_EQ(PlainVideoFailure(VideoFailure::EncoderExited, "Unknown encoder 'libx265'"),
              "this ffmpeg has no H.265 encoder (libx265): choose H.264 in the settings");
}

}  // namespace
