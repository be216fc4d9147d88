#pragma once

#include <cstdint>
#include <variant>

#include "online/UpdateDecision.h"
#include "platform/EventReceiver.h"

// The events the online services post to the main window, by value, and the texts its prompts show.
// Each event keeps the number of the window message it stands for.

// The start-up update check has something to show.
inline constexpr uint32_t kMsgUpdateDecision = 1444;
// The installer download failed on the network or while reading.
inline constexpr uint32_t kMsgDownloadFailed = 1424;
// The downloaded installer is damaged or did not start.
inline constexpr uint32_t kMsgInstallerFailed = 1434;

struct UpdateDecided {
    static constexpr uint32_t kMessage = kMsgUpdateDecision;
    UpdateDecision decision;
};
struct DownloadFailed {
    static constexpr uint32_t kMessage = kMsgDownloadFailed;
};
struct InstallerFailed {
    static constexpr uint32_t kMessage = kMsgInstallerFailed;
};

using OnlineEvent = std::variant<UpdateDecided, DownloadFailed, InstallerFailed>;
using OnlineEventReceiver = EventReceiver<OnlineEvent>;

// The number of the window message the event stands for.
inline uint32_t MessageNumberOf(const OnlineEvent& event) {
    return std::visit([](const auto& alternative) { return alternative.kMessage; }, event);
}

inline constexpr const char* kNetworkErrorText = "网络异常,请稍后重试!";
inline constexpr const char* kNoNewVersionText = "没有发现新版本!";
inline constexpr const char* kInstallerFailedText = "升级失败,程序可能损坏!";
