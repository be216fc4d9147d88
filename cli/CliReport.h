#pragma once

#include <string>
#include <vector>

#include "cli/FileOutcome.h"

// "source -> output  12.00M -> 3.20M  saving 73.33%[  warning: ...]", or "source: failed: why (detail)",
// with control characters and backslashes of names and texts escaped (EscapeForLine).
std::string ResultLine(const FileOutcome& outcome);

// One JSON array with an object per file: source, output, sourceSize, resultSize, savingPercent,
// status ("finished" or "failed"), error (plain words), detail (the tool's own words on a failure)
// and warning (a finished result to look at, such as a video much shorter than its source). Every text
// is valid UTF-8: bytes of a name that are not are replaced by U+FFFD, and the name's exact bytes follow
// percent-escaped in "sourceBytes" or "outputBytes" (only for such a name).
std::string ResultsJson(const std::vector<FileOutcome>& outcomes);

// 0 when every file finished, else 1.
int ExitCodeFor(const std::vector<FileOutcome>& outcomes);
