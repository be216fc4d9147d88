#pragma once

#include <cstdint>
#include <variant>

#include "engine/JobRecords.h"
#include "platform/EventReceiver.h"

// Messages of the parameter dialog, all for the main window.

// wParam: the task id of a video file. lParam: as the row menu gave it. Opens the dialog for that file;
// posted by the row menu's "seting-param" item.
inline constexpr uint32_t kParamDialogOpenMessage = 1224;

// The dialog's answers, posted by value as ParamEvents; each keeps the number of its window message.
inline constexpr uint32_t kParamSavedMessage = 1264;
inline constexpr uint32_t kParamCancelledMessage = 1265;

// The file of record.taskId now has these parameters of its own.
struct ParamSaved {
    static constexpr uint32_t kMessage = kParamSavedMessage;
    ParamRecord record;
};

// The file goes back to the program-wide settings.
struct ParamCancelled {
    static constexpr uint32_t kMessage = kParamCancelledMessage;
    int32_t taskId = 0;
};

using ParamEvent = std::variant<ParamSaved, ParamCancelled>;
using ParamEventReceiver = EventReceiver<ParamEvent>;

// The number of the window message the event stands for.
inline uint32_t MessageNumberOf(const ParamEvent& event) {
    return std::visit([](const auto& answer) { return answer.kMessage; }, event);
}
