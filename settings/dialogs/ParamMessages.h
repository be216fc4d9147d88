#pragma once

#include <cstdint>

// Messages the parameter dialog posts to the main window.

// wParam: ParamRecord* made with new; the receiver takes it over and deletes it. lParam: 0.
// The file of record->taskId now has these parameters of its own.
inline constexpr uint32_t kParamSavedMessage = 1264;

// wParam: the task id. lParam: 0. The file goes back to the program-wide settings.
inline constexpr uint32_t kParamCancelledMessage = 1265;
