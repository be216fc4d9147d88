/*
 * Posting only enqueues the message; Take or TakeFor on the owning thread removes it.
 */
#include "platform/QueuedMessageReceiver.h"

void QueuedMessageReceiver::PostMessage(uint32_t message, uintptr_t wParam, intptr_t lParam) {
    messages_.PostEvent({message, wParam, lParam});
}
