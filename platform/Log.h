#pragma once

#include <cstdarg>
#include <cstdio>
#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

// The program's one route for diagnostic lines. Library code says what happened; the front end
// decides where it goes: the desktop program into its log file and standard error, the command-line
// tool onto standard error (its standard output carries results only), tests into a capture.
namespace platform {

enum class LogSeverity { Info, Warning, Error };

// Receives every formatted line, one call at a time (calls from different threads never overlap).
using LogSink = std::function<void(LogSeverity, std::string_view text)>;

// Where lines go from now on; an empty sink silences them. Until a front end chooses, lines go to
// standard error. Returns the sink that was in place.
LogSink SetLogSink(LogSink sink);

void LogV(LogSeverity severity, const char* format, va_list arguments);
void Log(LogSeverity severity, const char* format, ...) __attribute__((format(printf, 2, 3)));
void LogInfo(const char* format, ...) __attribute__((format(printf, 1, 2)));
void LogWarning(const char* format, ...) __attribute__((format(printf, 1, 2)));
void LogError(const char* format, ...) __attribute__((format(printf, 1, 2)));

// Writes the text as it is onto the stream when its severity is at least minimum.
LogSink StreamLogSink(std::FILE* stream, LogSeverity minimum = LogSeverity::Info);

// Appends each line with its time and severity to the file at path (made if missing, shared by
// every copy of the sink). A file that can't be opened leaves the sink silent.
LogSink FileLogSink(const std::string& path);

// Calls every given sink in turn.
LogSink TeeLogSink(std::vector<LogSink> sinks);

struct LogEntry {
    LogSeverity severity;
    std::string text;
};

// Collects the lines logged while it exists, then puts the previous sink back.
class LogCapture {
  public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    std::vector<LogEntry> Entries() const;
    // The texts of the entries of that severity, in order.
    std::vector<std::string> Texts(LogSeverity severity) const;
    // Every text logged so far, concatenated.
    std::string Text() const;

  private:
    mutable std::mutex mutex_;
    std::vector<LogEntry> entries_;
    LogSink previous_;
};

}  // namespace platform
