#pragma once

#include <cstdint>
#include <string>

// The result of one file of the command line.
struct FileOutcome {
    std::string source;
    std::string output;  // empty when nothing was written
    int64_t sourceSize = 0;
    int64_t resultSize = 0;
    double savingPercent = 0;
    bool finished = false;
    std::string error;  // why it failed; empty when finished
};
