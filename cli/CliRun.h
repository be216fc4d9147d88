#pragma once

#include <vector>

#include "cli/CliOptions.h"
#include "cli/CliReporter.h"
#include "cli/FileOutcome.h"

struct CliRunResult {
    std::vector<FileOutcome> outcomes;  // in the order of the command line
    int stopSignal = 0;                 // SIGINT or SIGTERM when the run was stopped, else 0
};

// Compresses every file of the command line. A file that cannot be read fails without being started;
// the others run through their engine queues. SIGINT or SIGTERM (blocked by CliSignals::Block before)
// stops the run: the running encoder is ended and its partial output removed, running image jobs end,
// and every file not done fails as stopped.
CliRunResult RunCli(const CliOptions& options, CliReporter& reporter);
