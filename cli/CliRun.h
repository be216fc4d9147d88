#pragma once

#include <vector>

#include "cli/CliOptions.h"
#include "cli/CliReporter.h"
#include "cli/FileOutcome.h"

// Compresses every file of the command line and returns their outcomes in the order given. A file
// that cannot be read fails without being started; the others run through their engine queues.
std::vector<FileOutcome> RunCli(const CliOptions& options, CliReporter& reporter);
