#pragma once

#include <atomic>

// The main window's video controls that a job reads when the worker takes it. The UI thread stores
// every change of the controls here; the worker reads these values, never the widgets.
struct VideoUiOptions {
    std::atomic<bool> qualityCheck{false};   // "video-compress-check": the slider value is the crf
    std::atomic<int> qualitySlider{28};      // "video-compress-slider" value
    std::atomic<bool> balancedCheck{false};  // "video-compress-balanced-check": preset "fast"
};

// The values of VideoUiOptions at one moment.
struct VideoUiValues {
    bool qualityCheck = false;
    int qualitySlider = 28;
    bool balancedCheck = false;

    static VideoUiValues Of(const VideoUiOptions& options) {
        return {options.qualityCheck.load(), options.qualitySlider.load(), options.balancedCheck.load()};
    }
};
