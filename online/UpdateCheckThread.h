#pragma once

#include <cstdint>

#include "platform/MessageReceiver.h"

// Starts the silent start-up check on a thread of its own and returns at once. When there is an update
// to offer, the thread posts message to mainWindow with wParam pointing at a new UpdateDecision, which
// the receiver frees; a check that ends silently posts nothing. mainWindow must outlive the thread.
void StartUpdateCheckAtStartup(MessageReceiver& mainWindow, uint32_t message);
