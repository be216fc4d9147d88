#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "cli/FileOutcome.h"
#include "cli/ProgressDisplay.h"

// What the user sees while the files are compressed: a progress bar per file on the terminal
// (standard error) and, unless the results go out as JSON at the end, one result line per file on
// standard output as soon as the file is done.
class CliReporter {
  public:
    explicit CliReporter(bool json);

    void Started(const std::string& source);
    void Progress(std::optional<int> percent, int64_t timeMs);
    void Done(const FileOutcome& outcome);

  private:
    bool json_;
    ProgressDisplay progress_;
};
