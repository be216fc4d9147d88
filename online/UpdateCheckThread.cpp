/*
 * Starts an update check on a thread owned by threads and posts its decision back to the receiver
 * as an event.
 */
#include "online/UpdateCheckThread.h"

#include <utility>

#include "online/UpdateCheck.h"

void StartUpdateCheck(BackgroundThreads& threads, UpdateCheckKind kind, OnlineEventReceiver& receiver) {
    threads.Start([kind, &receiver](std::stop_token stop) {
        UpdateDecision decision = CheckForUpdate(kind, stop);
        // A stopped fetch fails like the network does, which the menu check would turn into a
        // network-error prompt. Testing the stop first keeps that prompt from being posted.
        if (!stop.stop_requested() && decision.prompt != UpdatePrompt::None) {
            receiver.PostEvent(UpdateDecided{std::move(decision)});
        }
    });
}
