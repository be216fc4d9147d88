/*
 * Sets up the program's log sink at start. An oversized old log is set aside once, then every line
 * is teed to the file, to stderr and, for errors only, to glog.
 */
#include "app/ProgramLog.h"

#include <filesystem>
#include <system_error>

#include <glog/logging.h>

#include "platform/Log.h"
#include "settings/WorkingFolders.h"

namespace {

constexpr const char* kLogSubdir = "Tarvo Software/Tarvoclipsqueeze/Log";
constexpr std::uintmax_t kLogFileLimit = 1024 * 1024;

// A size query that fails, such as on the first run with no file yet, skips the move. A failed
// rename is ignored and logging goes on into the old file. An earlier ".1" file is replaced.
void SetAsideIfLarge(const std::filesystem::path& file) {
    std::error_code error;
    const std::uintmax_t size = std::filesystem::file_size(file, error);
    if (!error && size > kLogFileLimit) {
        std::filesystem::rename(file, file.string() + ".1", error);
    }
}

void HandErrorsToGlog(platform::LogSeverity severity, std::string_view text) {
    if (severity == platform::LogSeverity::Error) {
        LOG(ERROR) << text;
    }
}

}  // namespace

std::string StartProgramLog() {
    const std::string path = GetAppDataSubdir(kLogSubdir) + "/Tarvoclipsqueeze.log";
    // This has to run before FileLogSink opens the path, or the file being written would be the
    // one moved.
    SetAsideIfLarge(path);
    platform::SetLogSink(platform::TeeLogSink(
        {platform::FileLogSink(path), platform::StreamLogSink(stderr), HandErrorsToGlog}));
    return path;
}
