#pragma once

#include <cstdint>

// Something that accepts posted window messages from any thread and handles them later, in order, on its
// own thread: a window, whose HandleCustomMessage gets them on the UI thread. The parameters are plain
// numbers (a task id, a mouse message); what the job and online threads and the dialogs report travels
// as events by value instead (EventReceiver).
class MessageReceiver {
  public:
    virtual ~MessageReceiver() = default;
    virtual void PostMessage(uint32_t message, uintptr_t wParam, intptr_t lParam) = 0;
};
