#pragma once

#include "online/dialogs/WindowLink.h"

class CMainWnd;

// The main window as the online services' threads reach it. The link lives as long as the process,
// so a thread may post through it after the window has gone; what it posts then goes nowhere.
WindowLink<CMainWnd>& MainWindowLink();
