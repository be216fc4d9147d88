#pragma once

#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>

// The progress bar of the file being compressed, drawn on one line of a terminal. When the stream is
// not a terminal nothing is drawn, so redirected output stays clean.
class ProgressDisplay {
  public:
    explicit ProgressDisplay(std::FILE* stream);

    void Start(const std::string& name);
    // percent when the duration is known, else only the encoded time is shown.
    void Update(std::optional<int> percent, int64_t timeMs);
    // Removes the line, before the file's result is printed.
    void Clear();

  private:
    void Draw(const std::string& text);

    std::FILE* stream_;
    bool enabled_;
    bool drawn_ = false;
    std::string name_;
};
