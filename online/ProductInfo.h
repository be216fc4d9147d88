#pragma once

// What the program says about itself in reports, page addresses and the version comparison.
inline constexpr const char* kProductVersion = "1.0.1720.0";
inline constexpr const char* kProductWord = "Tarvoclipsqueeze";
