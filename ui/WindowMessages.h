#pragma once

#include <cstdint>

// Message numbers understood by every window of the layer. The numbers are those of the
// message table the program was designed with, so posted messages keep their meaning.
inline constexpr uint32_t kMessageClose = 0x0010;  // a close request; wParam is the result given to Close
inline constexpr uint32_t kMessageUser = 1024;     // first number free for a window's own messages

// Mouse messages carried in lParam of a tray-icon message.
inline constexpr intptr_t kMouseLeftDown = 0x0201;
inline constexpr intptr_t kMouseLeftDoubleClick = 0x0203;
inline constexpr intptr_t kMouseRightDown = 0x0204;
inline constexpr intptr_t kMouseMiddleDown = 0x0207;
