#pragma once

#include <cstdint>

// Messages of the tray icon and its menu, posted to the main window.
inline constexpr uint32_t kMsgMenuQuit = 1234;      // "main_menu_item_quit": an explicit quit
inline constexpr uint32_t kMsgMenuHome = 1235;      // "main_menu_item_home": show the main window
inline constexpr uint32_t kMsgMenuHelp = 1236;      // "main_menu_item_help": the product's web page
inline constexpr uint32_t kMsgMenuSeting = 1237;    // "main_menu_item_seting": the settings dialog
inline constexpr uint32_t kMsgMenuFeedback = 1238;  // "main_menu_item_feedback": the feedback dialog
inline constexpr uint32_t kMsgMenuUpgrade = 1239;   // "main_menu_item_upgrade": the update check
inline constexpr uint32_t kMsgTrayIcon = 1254;  // tray icon activity: wParam icon id, lParam mouse message

inline constexpr uintptr_t kTrayIconId = 128;

// The close request that Close(kMsgMenuQuit) sends is an explicit quit: it never only minimises.
inline constexpr uintptr_t kExplicitQuit = kMsgMenuQuit;
