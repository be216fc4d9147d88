#pragma once

#include <cstdint>

// Messages of the parameter dialog, all posted to the main window.

// wParam: the task id of a video file. lParam: as the row menu gave it. Opens the dialog for that file;
// posted by the row menu's "seting-param" item.
inline constexpr uint32_t kParamDialogOpenMessage = 1224;

// wParam: ParamRecord* made with new; the receiver takes it over and deletes it. lParam: 0.
// The file of record->taskId now has these parameters of its own.
inline constexpr uint32_t kParamSavedMessage = 1264;

// wParam: the task id. lParam: 0. The file goes back to the program-wide settings.
inline constexpr uint32_t kParamCancelledMessage = 1265;
