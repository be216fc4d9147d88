/*
 * Checks ParseEncoderTime and ParseEncoderOutput. ParseEncoderOutput takes the text carried from
 * the last read plus a new chunk. It returns the events found, the unfinished rest, and the error
 * lines sorted into fields. ParseChunks drives it the way a reader loop would, then makes a final
 * call with the end flag so a last line without a line end is still parsed.
 */
#include "engine/EncoderOutputParser.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace {

using Kind = EncoderOutputEvent::Kind;

// A std::nullopt in milliseconds means the text must be rejected.
struct TimeCase {
    const char* text;
    std::optional<int64_t> milliseconds;
};

class EncoderTimeTest : public testing::TestWithParam<TimeCase> {};

TEST_P(EncoderTimeTest, ReadsHoursMinutesSecondsAndFraction) {
    EXPECT_EQ(ParseEncoderTime(GetParam().text), GetParam().milliseconds);
}

// Hours may run past two digits: 123 h is 123 * 3600000 = 442800000 ms. A single fraction digit
// counts as tenths (".5" is 500). A trailing dot reads as no fraction. A leading minus gives a
// negative value. Four fields, a non-digit, or an empty field before ':' are rejected.
INSTANTIATE_TEST_SUITE_P(Times, EncoderTimeTest,
                         testing::Values(TimeCase{"00:01:05.50", 65500}, TimeCase{"00:00:12.34", 12340},
                                         TimeCase{"12.34", 12340}, TimeCase{"01:02:03.04", 3723040},
                                         TimeCase{"00:00:05", 5000}, TimeCase{"00:00:00.5", 500},
                                         TimeCase{"-00:00:00.05", -50}, TimeCase{"123:00:00.00", 442800000},
                                         TimeCase{"N/A", std::nullopt}, TimeCase{"", std::nullopt},
                                         TimeCase{"00:0x:01.00", std::nullopt},
                                         TimeCase{"1:2:3:4", std::nullopt}, TimeCase{"00:00:01.", 1000},
                                         TimeCase{":01.00", std::nullopt}));

// Feeds the chunks one after another, carrying the unfinished piece, then ends the output.
std::vector<EncoderOutputEvent> ParseChunks(const std::vector<std::string>& chunks, bool end = true) {
    // Each chunk's rest is carried into the next call. The final call passes an empty chunk with
    // the end flag, which parses whatever rest is left.
    std::vector<EncoderOutputEvent> events;
    std::string carried;
    for (const auto& chunk : chunks) {
        auto parse = ParseEncoderOutput(carried, chunk);
        events.insert(events.end(), parse.events.begin(), parse.events.end());
        carried = parse.rest;
    }
    if (end) {
        auto parse = ParseEncoderOutput(carried, {}, true);
        events.insert(events.end(), parse.events.begin(), parse.events.end());
    }
    return events;
}

// events lists every event expected over all chunks, in order.
struct ChunkCase {
    const char* name;
    std::vector<std::string> chunks;
    std::vector<EncoderOutputEvent> events;
};

class EncoderOutputChunksTest : public testing::TestWithParam<ChunkCase> {};

TEST_P(EncoderOutputChunksTest, FindsTheTokens) {
    EXPECT_EQ(ParseChunks(GetParam().chunks), GetParam().events);
}

// "Duration: N/A" still gives a Duration event with 0. "time=N/A" gives no Progress, and a
// negative time gives Progress 0. A time or token split across reads is found once. Tokens inside
// quoted file names on the Input and Output lines give no event.
INSTANTIATE_TEST_SUITE_P(
    Outputs, EncoderOutputChunksTest,
    testing::Values(
        ChunkCase{"DurationAndProgress",
                  {"  Duration: 00:00:10.00, start: 0.000000, bitrate: 1 kb/s\n",
                   "frame=  10 fps=0.0 q=-1.0 size=1kB time=00:00:02.50 bitrate=1kbits/s speed=5x\r"},
                  {{Kind::Duration, 10000}, {Kind::Progress, 2500}}},
        ChunkCase{
            "UnknownDuration", {"  Duration: N/A, start: 0.000000, bitrate: N/A\n"}, {{Kind::Duration, 0}}},
        ChunkCase{"TimeCutBetweenReads",
                  {"frame=1 time=00:0", "0:03.2", "1 bitrate=1kbits/s\r"},
                  {{Kind::Progress, 3210}}},
        ChunkCase{
            "TokenCutBetweenReads", {"video:1kB audio:1kB muxing ove", "rhead: 0.1%\n"}, {{Kind::Finished}}},
        ChunkCase{"UnknownTimeIsNoProgress", {"size=N/A time=N/A bitrate=N/A speed=N/A\r"}, {}},
        ChunkCase{"NegativeTimeCountsZero", {"frame=0 time=-00:00:00.05 bitrate=1\r"}, {{Kind::Progress, 0}}},
        ChunkCase{"BothTokensInOneChunk",
                  {"video:0kB audio:0kB muxing overhead: unknown\nConversion failed!\n"},
                  {{Kind::Finished}, {Kind::Failed}}},
        ChunkCase{"TokenWithoutLineEndAtEndOfOutput", {"Conversion failed!"}, {{Kind::Failed}}},
        ChunkCase{"FileNamesAreNotTokens",
                  {"Input #0, mov,mp4, from '/v/Conversion failed time=00:00:01.00.mp4':\n",
                   "Output #0, mp4, to '/o/muxing overhead: x.mp4':\n"},
                  {}}),
    [](const auto& info) { return std::string(info.param.name); });

// Text after the last line end is left unparsed in rest, so the partial "time=00:00:0" is not read
// as a time.
TEST(EncoderOutputParserTest, KeepsTheUnfinishedLine) {
    const auto parse = ParseEncoderOutput("", "Duration: 00:00:01.00\nframe=1 time=00:00:0");
    EXPECT_EQ(parse.events, (std::vector<EncoderOutputEvent>{{Kind::Duration, 1000}}));
    EXPECT_EQ(parse.rest, "frame=1 time=00:00:0");
}

// Here the "[x264]" line lands in lastError and the "Error initializing" line in genericError. The
// "[aac]" line goes to lastDiagnostic. writeError stays empty until an "Error writing trailer"
// line appears.
TEST(EncoderOutputParserTest, SortsTheErrorLines) {
    const auto parse = ParseEncoderOutput("",
                                          "[x264] width not divisible by 2 (7x5)\n"
                                          "Error initializing output stream 0:0\n"
                                          "[aac] 2 frames left in the queue on closing\n"
                                          "frame=1 time=00:00:01.00\rConversion failed!\n");
    EXPECT_EQ(parse.lastError, "[x264] width not divisible by 2 (7x5)");
    EXPECT_EQ(parse.genericError, "Error initializing output stream 0:0");
    EXPECT_EQ(parse.lastDiagnostic, "[aac] 2 frames left in the queue on closing");
    EXPECT_EQ(parse.writeError, "");
    EXPECT_EQ(ParseEncoderOutput("", "Error writing trailer of o.mp4: No space left on device\n").writeError,
              "Error writing trailer of o.mp4: No space left on device");
}

// A whole run as the encoder prints it, cut into two reads at every possible byte, gives the same events.
TEST(EncoderOutputParserTest, AnyCutBetweenTwoReadsGivesTheSameEvents) {
    const std::string transcript =
        "Input #0, lavfi, from 'testsrc2':\n"
        "  Duration: 00:00:04.00, start: 0.000000, bitrate: N/A\n"
        "Stream mapping:\n"
        "frame=   30 fps=0.0 q=-1.0 size=       0kB time=00:00:01.20 bitrate=   0.3kbits/s speed=2.39x\r"
        "frame=  100 fps=0.0 q=-1.0 Lsize=      74kB time=00:00:03.92 bitrate= 154.6kbits/s speed=4.1x\n"
        "video:72kB audio:0kB subtitle:0kB other streams:0kB global headers:0kB muxing overhead: 1.59%\n";
    const std::vector<EncoderOutputEvent> expected = {
        {Kind::Duration, 4000}, {Kind::Progress, 1200}, {Kind::Progress, 3920}, {Kind::Finished}};
    // The cut runs from 0 to the full size, so it also covers an empty first chunk and an empty
    // second chunk.
    for (size_t cut = 0; cut <= transcript.size(); ++cut) {
        EXPECT_EQ(ParseChunks({transcript.substr(0, cut), transcript.substr(cut)}), expected)
            << "cut at " << cut;
    }
}

}  // namespace
