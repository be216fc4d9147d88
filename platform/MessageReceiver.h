#pragma once

#include <cstdint>

// Something that accepts posted window messages from any thread and handles them later, in order, on its
// own thread. The main window is one receiver (messages reach its HandleCustomMessage on the UI thread);
// the command-line front end and the tests are others. What the job and online threads report travels
// as events by value instead (EventReceiver).
class MessageReceiver {
  public:
    virtual ~MessageReceiver() = default;
    virtual void PostMessage(uint32_t message, uintptr_t wParam, intptr_t lParam) = 0;
};
