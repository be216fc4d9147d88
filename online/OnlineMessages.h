#pragma once

#include <cstdint>

// Messages the online services post to the main window, and the texts its prompts show.

// The installer download failed on the network or while reading; no parameters.
inline constexpr uint32_t kMsgDownloadFailed = 1424;
// The downloaded installer is damaged or did not start; no parameters.
inline constexpr uint32_t kMsgInstallerFailed = 1434;

inline constexpr const char* kNetworkErrorText = "网络异常,请稍后重试!";
inline constexpr const char* kNoNewVersionText = "没有发现新版本!";
inline constexpr const char* kInstallerFailedText = "升级失败,程序可能损坏!";
