#pragma once

#include "online/OnlineMessages.h"
#include "online/UpdateDecision.h"
#include "platform/BackgroundThreads.h"

// Runs one update check (the silent one at start-up, or the tray menu's) on a thread that threads owns,
// and returns at once. When there is something to show, the thread posts an UpdateDecided event to
// receiver; a check that ends silently, or is stopped, posts nothing. receiver must outlive threads.
void StartUpdateCheck(BackgroundThreads& threads, UpdateCheckKind kind, OnlineEventReceiver& receiver);
