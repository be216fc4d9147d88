/*
 * Tests the logging front end: LogInfo, LogWarning and LogError format printf-style text and hand
 * it, with its severity, to the sink set by SetLogSink. LogCapture records what is logged while it
 * lives and puts the earlier sink back when it goes, so each test leaves the global sink as it
 * found it.
 */
#include "platform/Log.h"

#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "support/TempDir.h"

namespace {

using platform::LogSeverity;

std::string ReadAll(const std::filesystem::path& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST(FileLogSink, EveryLineIsWholeWithItsTimeAndSeverity) {
    TempDir dir;
    const std::filesystem::path file = dir / "program.log";
    {
        platform::LogCapture restoreAfterwards;
        platform::SetLogSink(platform::FileLogSink(file.string()));
        // Four threads write 50 lines each; since every line must match the pattern, lines from
        // different threads never mix within one line.
        std::vector<std::jthread> writers;
        for (int w = 0; w < 4; ++w) {
            writers.emplace_back([w] {
                for (int i = 0; i < 50; ++i) {
                    platform::LogWarning("writer %d line %d\n", w, i);
                }
            });
        }
        // Clearing the jthreads joins them, so all 200 warnings are written before the error, and
        // the file is read only after the capture has put the previous sink back.
        writers.clear();
        platform::LogError("no newline at the end");
    }
    std::istringstream lines(ReadAll(file));
    // A line starts with date and time, then the severity in capitals. Text ending in a newline
    // gets no second one, and text without one still ends its line, so the count is 4 * 50 + 1 =
    // 201.
    const std::regex shape(
        R"(\d{4}-\d\d-\d\d \d\d:\d\d:\d\d (WARNING writer \d line \d+|ERROR no newline at the end))");
    int count = 0;
    for (std::string line; std::getline(lines, line); ++count) {
        EXPECT_TRUE(std::regex_match(line, shape)) << line;
    }
    EXPECT_EQ(count, 4 * 50 + 1);
}

TEST(StreamLogSink, ShowsOnlyLinesOfTheChosenSeverityAndAbove) {
    struct Case {
        LogSeverity minimum;
        LogSeverity line;
        bool shown;
    };
    for (const Case& c : {Case{LogSeverity::Info, LogSeverity::Info, true},
                          Case{LogSeverity::Error, LogSeverity::Warning, false},
                          Case{LogSeverity::Error, LogSeverity::Error, true},
                          Case{LogSeverity::Warning, LogSeverity::Error, true}}) {
        std::FILE* stream = std::tmpfile();
        ASSERT_NE(stream, nullptr);
        platform::StreamLogSink(stream, c.minimum)(c.line, "text\n");
        // The position of the temporary stream after the call shows whether anything was written.
        EXPECT_EQ(std::ftell(stream) > 0, c.shown)
            << static_cast<int>(c.minimum) << " " << static_cast<int>(c.line);
        std::fclose(stream);
    }
}

TEST(LogCapture, NestedCapturesPutThePreviousSinkBack) {
    platform::LogCapture outer;
    platform::LogInfo("first %d\n", 1);
    {
        platform::LogCapture inner;
        platform::LogWarning("second\n");
        EXPECT_EQ(inner.Text(), "second\n");
    }
    platform::LogError("third\n");
    // Texts gives the texts of one severity only; the inner capture took the warning, so the outer
    // one holds none.
    EXPECT_EQ(outer.Texts(LogSeverity::Info), std::vector<std::string>{"first 1\n"});
    EXPECT_EQ(outer.Texts(LogSeverity::Warning), std::vector<std::string>{});
    EXPECT_EQ(outer.Texts(LogSeverity::Error), std::vector<std::string>{"third\n"});
    {
        platform::LogCapture silence;
        platform::SetLogSink({});  // an empty sink drops lines
        platform::LogError("dropped\n");
    }
    EXPECT_EQ(outer.Text(), "first 1\nthird\n");
}

}  // namespace
