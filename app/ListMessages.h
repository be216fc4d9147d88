#pragma once

#include <cstdint>

// Messages the row menus post to the main window: wParam is the row's task id, lParam the menu
// notification's lParam. The video menu's "seting-param" posts kParamDialogOpenMessage
// (settings/dialogs/ParamMessages.h).
inline constexpr uint32_t kMsgOpenVideoDir = 1225;         // "open-dir": show the output folder
inline constexpr uint32_t kMsgRepeatCompress = 1226;       // "repeat-compress": compress the video again
inline constexpr uint32_t kMsgDeleteVideo = 1227;          // "file-delete": remove the video row
inline constexpr uint32_t kMsgOpenImageDir = 1228;         // "open-image-dir": show the output folder
inline constexpr uint32_t kMsgRepeatImageCompress = 1229;  // "repeat-image-compress": compress again
inline constexpr uint32_t kMsgDeleteImage = 1230;          // "file-image-delete": remove the image row
inline constexpr uint32_t kMsgCancelCompress = 1231;       // "cancel-compress": cancel the video's job
inline constexpr uint32_t kMsgCancelImageCompress = 1232;  // "cancel-image-compress": cancel the image's

// Posted by the job threads' mailbox to wake the main window: messages of the video and image jobs wait
// in the mailbox (WorkerMailbox).
inline constexpr uint32_t kMsgJobMailbox = 1290;
