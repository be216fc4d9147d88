#pragma once

#include "online/OnlineMessages.h"

// Starts the silent start-up check on a thread of its own and returns at once. When there is an update
// to offer, the thread posts an UpdateDecided event to mainWindow; a check that ends silently posts
// nothing. mainWindow must outlive the thread.
void StartUpdateCheckAtStartup(OnlineEventReceiver& mainWindow);
