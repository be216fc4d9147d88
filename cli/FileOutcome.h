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
    std::string error;    // why it failed, in plain words; empty when finished
    std::string detail;   // the tool's own words on the failure (the encoder's error line), when any
    std::string warning;  // a finished result to look at (a much shorter video); empty when none
};
