/*
 * Shows a progress bar per file on standard error and, unless JSON was asked for, prints each
 * result line to standard output.
 */
#include "cli/CliReporter.h"

#include <cstdio>
#include <filesystem>

#include "cli/CliReport.h"

CliReporter::CliReporter(bool json) : json_(json), progress_(stderr) {}

void CliReporter::Started(const std::string& source) {
    progress_.Start(std::filesystem::path(source).filename().string());
}

void CliReporter::Progress(std::optional<int> percent, int64_t timeMs) {
    progress_.Update(percent, timeMs);
}

void CliReporter::Done(const FileOutcome& outcome) {
    progress_.Clear();
    if (!json_) {
        std::printf("%s\n", ResultLine(outcome).c_str());
        // The flush makes each line appear as soon as its file is done, even when output is piped.
        std::fflush(stdout);
    }
}
