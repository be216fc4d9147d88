/*
 * Draws a one-line progress bar on a stream. The constructor decides once, with isatty, whether
 * anything is drawn at all. Each Draw starts with a carriage return and an erase-line sequence, so
 * every update overwrites the last. drawn_ lets Clear erase only when a line is actually showing.
 * Start sets the name that later Update calls repeat.
 */
#include "cli/ProgressDisplay.h"

#include <unistd.h>

namespace {

constexpr int kBarWidth = 30;

std::string Clock(int64_t milliseconds) {
    // For example, 3,725,000 ms is 3725 s and prints as "01:02:05".
    const int64_t seconds = milliseconds / 1000;
    char text[32];
    std::snprintf(text, sizeof text, "%02d:%02d:%02d", static_cast<int>(seconds / 3600),
                  static_cast<int>(seconds % 3600 / 60), static_cast<int>(seconds % 60));
    return text;
}

}  // namespace

ProgressDisplay::ProgressDisplay(std::FILE* stream)
    : stream_(stream), enabled_(isatty(fileno(stream)) != 0) {}

void ProgressDisplay::Start(const std::string& name) {
    name_ = name;
    // Start draws a known 0% bar, not the unknown-duration form.
    Update(0, 0);
}

void ProgressDisplay::Update(std::optional<int> percent, int64_t timeMs) {
    if (!percent) {
        // With no percent, the bar is all '?' and shows only the elapsed encoded time.
        Draw("[" + std::string(kBarWidth, '?') + "] " + Clock(timeMs) + "  " + name_);
        return;
    }
    // Integer division: 50% fills 15 of the 30 cells, and 99% fills 29.
    const int filled = *percent * kBarWidth / 100;
    char number[16];
    std::snprintf(number, sizeof number, "%3d%%", *percent);
    Draw("[" + std::string(filled, '#') + std::string(kBarWidth - filled, '.') + "] " + number + "  " +
         name_);
}

void ProgressDisplay::Clear() {
    if (enabled_ && drawn_) {
        std::fputs("\r\033[K", stream_);
        std::fflush(stream_);
    }
    // Reset even when drawing is disabled.
    drawn_ = false;
}

void ProgressDisplay::Draw(const std::string& text) {
    if (!enabled_) {
        return;
    }
    std::fprintf(stream_, "\r\033[K%s", text.c_str());
    std::fflush(stream_);
    drawn_ = true;
}
