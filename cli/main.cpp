#include <cstdio>
#include <string>
#include <vector>

#include "cli/CliOptions.h"
#include "cli/CliReport.h"
#include "cli/CliReporter.h"
#include "cli/CliRun.h"
#include "cli/CliSignals.h"
#include "platform/Log.h"

int main(int argc, char** argv) {
    const auto parsed = ParseCliOptions(std::vector<std::string>(argv + 1, argv + argc));
    if (!parsed.options) {
        std::fprintf(stderr, "tarvoclipsqueeze-cli: %s\nTry 'tarvoclipsqueeze-cli --help'.\n",
                     parsed.error.c_str());
        return 2;
    }
    if (parsed.options->help) {
        std::fputs(CliUsage().c_str(), stdout);
        return 0;
    }
    // Standard output carries the results and standard error the progress line; only errors are
    // worth breaking into it, the rest of the diagnostics is the desktop program's log.
    platform::SetLogSink(platform::StreamLogSink(stderr, platform::LogSeverity::Error));
    // Before any thread starts, so that every thread leaves the signals to the run's watcher.
    CliSignals::Block();
    CliReporter reporter(parsed.options->json);
    const CliRunResult run = RunCli(*parsed.options, reporter);
    if (parsed.options->json) {
        std::fputs(ResultsJson(run.outcomes).c_str(), stdout);
    }
    // The results are out before anything that runs at exit can end the process.
    std::fflush(stdout);
    return run.stopSignal != 0 ? 128 + run.stopSignal : ExitCodeFor(run.outcomes);
}
