#pragma once

#include <cstdint>
#include <variant>

#include "engine/ImageMessages.h"
#include "engine/VideoMessages.h"
#include "platform/EventReceiver.h"

// Everything the video worker and the image dispatcher and workers report, one alternative per
// message. Receivers visit it; an alternative they do not handle does not compile.
using EngineEvent = std::variant<VideoJobTaken, ProgressRecord, VideoFinishedRecord, VideoFailedRecord,
                                 ImageJobTaken, ImageJobResult>;
using EngineEventReceiver = EventReceiver<EngineEvent>;

// The number of the window message the event stands for (kVideoProgressMessage, ...).
inline uint32_t MessageNumberOf(const EngineEvent& event) {
    return std::visit([](const auto& record) { return record.kMessage; }, event);
}

// The task the event is about.
inline int32_t TaskIdOf(const EngineEvent& event) {
    return std::visit([](const auto& record) { return record.taskId; }, event);
}
