/*
 * Routes every log call through one process-wide sink kept behind a mutex. The variadic functions
 * format the text with vsnprintf before taking the lock, then call the current sink while holding
 * it, so sinks never run at once. The sink factories build closures over a stream, a shared open
 * file or a list of other sinks. LogCapture installs itself when constructed and puts the previous
 * sink back when destroyed.
 */
#include "platform/Log.h"

#include <fcntl.h>
#include <unistd.h>

#include <ctime>
#include <memory>
#include <utility>

namespace platform {
namespace {

std::mutex sinkMutex;
LogSink& CurrentSink() {
    // A function-local static does not depend on the order in which globals start; it defaults to
    // standard error at the Info minimum.
    static LogSink sink = StreamLogSink(stderr);
    return sink;
}

std::string Format(const char* format, va_list arguments) {
    va_list copy;
    va_copy(copy, arguments);
    // A va_list is used up once read, so the length is measured on a copy and the original is kept
    // for the real write.
    const int length = std::vsnprintf(nullptr, 0, format, copy);
    va_end(copy);
    // A format error and an empty result both give an empty string.
    if (length <= 0) {
        return {};
    }
    // The extra byte holds the terminator vsnprintf writes, and the resize then cuts it off.
    std::string text(static_cast<size_t>(length) + 1, '\0');
    std::vsnprintf(text.data(), text.size(), format, arguments);
    text.resize(static_cast<size_t>(length));
    return text;
}

const char* SeverityName(LogSeverity severity) {
    switch (severity) {
        case LogSeverity::Info:
            return "INFO";
        case LogSeverity::Warning:
            return "WARNING";
        case LogSeverity::Error:
            return "ERROR";
    }
    // Reached only for a value outside the three enumerators.
    return "";
}

// The "2026-12-13 05:40:01 WARNING " in front of a line in the log file.
std::string LinePrefix(LogSeverity severity) {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    ::localtime_r(&now, &local);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y-%m-%d %H:%M:%S", &local);
    return std::string(stamp) + " " + SeverityName(severity) + " ";
}

// An open log file that closes with the last copy of its sink.
class LogFile {
  public:
    explicit LogFile(const std::string& path)
        : fd_(::open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0600)) {}
    ~LogFile() {
        if (fd_ >= 0) {
            ::close(fd_);
        }
    }
    LogFile(const LogFile&) = delete;
    LogFile& operator=(const LogFile&) = delete;

    void Write(LogSeverity severity, std::string_view text) const {
        if (fd_ < 0) {
            return;
        }
        std::string line = LinePrefix(severity);
        line.append(text);
        // The line is never empty here, since it holds the prefix.
        if (line.back() != '\n') {
            line += '\n';
        }
        // One write per line: lines of several processes sharing the file stay whole.
        [[maybe_unused]] const ssize_t written = ::write(fd_, line.data(), line.size());
    }

  private:
    int fd_;
};

}  // namespace

LogSink SetLogSink(LogSink sink) {
    std::lock_guard lock(sinkMutex);
    // Swapping under the lock hands back the old sink, so a caller can restore it later, as
    // LogCapture does.
    return std::exchange(CurrentSink(), std::move(sink));
}

void LogV(LogSeverity severity, const char* format, va_list arguments) {
    const std::string text = Format(format, arguments);
    std::lock_guard lock(sinkMutex);
    if (CurrentSink()) {
        // A sink must not log itself, since the mutex is not recursive and is still held here.
        CurrentSink()(severity, text);
    }
}

#define TARVO_FORWARD_TO_LOGV(severity)  \
    va_list arguments;                   \
    va_start(arguments, format);         \
    LogV((severity), format, arguments); \
    va_end(arguments)

void Log(LogSeverity severity, const char* format, ...) {
    TARVO_FORWARD_TO_LOGV(severity);
}

void LogInfo(const char* format, ...) {
    TARVO_FORWARD_TO_LOGV(LogSeverity::Info);
}

void LogWarning(const char* format, ...) {
    TARVO_FORWARD_TO_LOGV(LogSeverity::Warning);
}

void LogError(const char* format, ...) {
    TARVO_FORWARD_TO_LOGV(LogSeverity::Error);
}

#undef TARVO_FORWARD_TO_LOGV

LogSink StreamLogSink(std::FILE* stream, LogSeverity minimum) {
    return [stream, minimum](LogSeverity severity, std::string_view text) {
        if (severity >= minimum) {
            std::fwrite(text.data(), 1, text.size(), stream);
            std::fflush(stream);
        }
    };
}

LogSink FileLogSink(const std::string& path) {
    // The file is opened once and shared by every copy of the returned function; it closes when
    // the last copy goes.
    auto file = std::make_shared<const LogFile>(path);
    return [file](LogSeverity severity, std::string_view text) { file->Write(severity, text); };
}

LogSink TeeLogSink(std::vector<LogSink> sinks) {
    return [sinks = std::move(sinks)](LogSeverity severity, std::string_view text) {
        for (const LogSink& sink : sinks) {
            sink(severity, text);
        }
    };
}

LogCapture::LogCapture() {
    // The sink captures this, so the capture must outlive every log call made while it is
    // installed.
    previous_ = SetLogSink([this](LogSeverity severity, std::string_view text) {
        std::lock_guard lock(mutex_);
        entries_.push_back(LogEntry{severity, std::string(text)});
    });
}

LogCapture::~LogCapture() {
    // Restores whatever sink was there before, even an empty one.
    SetLogSink(std::move(previous_));
}

std::vector<LogEntry> LogCapture::Entries() const {
    std::lock_guard lock(mutex_);
    return entries_;
}

std::vector<std::string> LogCapture::Texts(LogSeverity severity) const {
    std::vector<std::string> texts;
    // Entries copies under the lock, so filtering runs on a snapshot while logging goes on.
    for (const LogEntry& entry : Entries()) {
        if (entry.severity == severity) {
            texts.push_back(entry.text);
        }
    }
    return texts;
}

std::string LogCapture::Text() const {
    std::string text;
    for (const LogEntry& entry : Entries()) {
        text += entry.text;
    }
    return text;
}

}  // namespace platform
