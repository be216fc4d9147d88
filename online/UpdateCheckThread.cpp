#include "online/UpdateCheckThread.h"

#include <memory>
#include <thread>

#include "online/UpdateCheck.h"

void StartUpdateCheckAtStartup(MessageReceiver& mainWindow, uint32_t message) {
    std::thread([&mainWindow, message] {
        auto decision = std::make_unique<UpdateDecision>(CheckForUpdate(UpdateCheckKind::Startup));
        if (decision->prompt != UpdatePrompt::None) {
            mainWindow.PostMessage(message, reinterpret_cast<uintptr_t>(decision.release()), 0);
        }
    }).detach();
}
