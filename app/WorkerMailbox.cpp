/*
 * Funnels the workers' events of every kind into one queue of WindowEvent values and wakes the
 * window with wakeMessage after each post, so the window drains them with Take on its own thread.
 */
#include "app/WorkerMailbox.h"

#include <utility>

WorkerMailbox::WorkerMailbox(MessageReceiver& window, uint32_t wakeMessage)
    : window_(window), wakeMessage_(wakeMessage) {}

void WorkerMailbox::PostEvent(EngineEvent event) {
    Post(std::move(event));
}

void WorkerMailbox::PostEvent(OnlineEvent event) {
    Post(std::move(event));
}

void WorkerMailbox::PostEvent(ParamEvent event) {
    Post(std::move(event));
}

void WorkerMailbox::PostEvent(ListEvent event) {
    Post(std::move(event));
}

void WorkerMailbox::Post(WindowEvent event) {
    // The event is queued before the wake message is posted, so the window finds it when it
    // handles the wake.
    events_.PostEvent(std::move(event));
    window_.PostMessage(wakeMessage_, 0, 0);
}
