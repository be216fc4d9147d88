#include "online/UpdateCheckThread.h"

#include <thread>

#include "online/UpdateCheck.h"

void StartUpdateCheckAtStartup(OnlineEventReceiver& mainWindow) {
    std::thread([&mainWindow] {
        UpdateDecision decision = CheckForUpdate(UpdateCheckKind::Startup);
        if (decision.prompt != UpdatePrompt::None) {
            mainWindow.PostEvent(UpdateDecided{std::move(decision)});
        }
    }).detach();
}
