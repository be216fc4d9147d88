#pragma once

// The main window's video controls that a job reads when the worker takes it. The UI thread hands
// every change of the controls to the video queue; the worker reads these values, never the widgets.
struct VideoUiValues {
    bool qualityCheck = false;   // "video-compress-check": the slider value is the crf
    int qualitySlider = 28;      // "video-compress-slider" value
    bool balancedCheck = false;  // "video-compress-balanced-check": preset "fast"
};
