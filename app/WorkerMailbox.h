#pragma once

#include <cstdint>
#include <optional>
#include <variant>

#include "app/ListEvents.h"
#include "engine/EngineEvents.h"
#include "online/OnlineMessages.h"
#include "platform/EventQueue.h"
#include "platform/MessageReceiver.h"
#include "settings/dialogs/ParamMessages.h"

// What the job threads, the online threads, the parameter dialog and the list feeder report to the main
// window.
using WindowEvent = std::variant<EngineEvent, OnlineEvent, ParamEvent, ListEvent>;

// The receiver the job and online threads and the parameter dialog post to. Events wait here, by value, and
// the window is only woken (with wakeMessage) to take them on its own thread. Whatever is still here when the
// mailbox goes away (posted while the window was closing) goes with it, so a job that ends during shutdown
// leaks nothing.
class WorkerMailbox : public EngineEventReceiver, public OnlineEventReceiver, public ParamEventReceiver {
  public:
    WorkerMailbox(MessageReceiver& window, uint32_t wakeMessage);
    WorkerMailbox(const WorkerMailbox&) = delete;
    WorkerMailbox& operator=(const WorkerMailbox&) = delete;

    void PostEvent(EngineEvent event) override;
    void PostEvent(OnlineEvent event) override;
    void PostEvent(ParamEvent event) override;
    void PostEvent(ListEvent event);
    // The oldest waiting event; nullopt when none waits.
    std::optional<WindowEvent> Take() { return events_.TryTake(); }

  private:
    void Post(WindowEvent event);

    MessageReceiver& window_;
    const uint32_t wakeMessage_;
    EventQueue<WindowEvent> events_;
};
