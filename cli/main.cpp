#include <cstdio>
#include <string>
#include <vector>

#include "cli/CliOptions.h"
#include "cli/CliReport.h"
#include "cli/CliReporter.h"
#include "cli/CliRun.h"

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
    CliReporter reporter(parsed.options->json);
    const auto outcomes = RunCli(*parsed.options, reporter);
    if (parsed.options->json) {
        std::fputs(ResultsJson(outcomes).c_str(), stdout);
    }
    return ExitCodeFor(outcomes);
}
