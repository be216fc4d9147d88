#pragma once

// The name the program shows as its window caption and tray tooltip.
inline constexpr const char* kDisplayName = "Tarvoclipsqueeze";
