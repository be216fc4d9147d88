#pragma once

#include "online/OnlineMessages.h"
#include "online/dialogs/WindowLink.h"

class CMainWnd;

// The main window as the online services' threads reach it. The link lives as long as the process,
// so a thread may post through it after the window has gone; what it posts then goes nowhere.
WindowLink<CMainWnd>& MainWindowLink();

// The main window's mailbox as the online threads reach it, through the link: an event posted after the
// window has gone is dropped with what it holds.
OnlineEventReceiver& MainWindowEvents();
