#pragma once

#include <cstdio>
#include <functional>
#include <string>
#include <string_view>

#include "platform/Result.h"

// A new file created exclusively (never an existing one), so that two jobs that pick the same free
// name cannot overwrite each other's result. The file is removed again when the object ends unless
// Keep() was called (or it was moved to its final name), so a failed or half-written result never stays
// behind.
class ClaimedFile {
  public:
    ClaimedFile() = default;
    ~ClaimedFile();
    ClaimedFile(const ClaimedFile&) = delete;
    ClaimedFile& operator=(const ClaimedFile&) = delete;

    // Creates the file at the first name that `nextCandidate` gives which is not taken yet; asks again
    // after each taken name. A failure carries the errno value (EEXIST when no free name was found).
    Result<void> Claim(const std::function<std::string()>& nextCandidate);

    // Writes all of `bytes` and closes the file; a failure carries the errno value.
    Result<void> WriteAll(std::string_view bytes);

    // Closes the file without writing, for a program that writes it by its path.
    void Close();

    // Moves the written file to the first name that `nextCandidate` gives which is not taken (asking
    // again after each taken one) and keeps it there. The name is taken atomically: an existing file is
    // never replaced, not even one another process creates at the same moment. A failure carries the
    // errno value; the file then stays where it was (and goes when the object ends).
    Result<void> MoveToFreeName(const std::function<std::string()>& nextCandidate);

    void Keep() { keep_ = true; }
    const std::string& path() const { return path_; }

  private:
    std::string path_;
    std::FILE* file_ = nullptr;
    bool keep_ = false;
};
