#pragma once

// Something that accepts events from any thread and handles them later, in order, on its own thread.
// An event travels by value and owns what it holds: whoever ends up with it, or drops it unhandled,
// frees it with it, so nothing is deleted by hand and a receiver cannot mistake one record for another.
template <class Event>
class EventReceiver {
  public:
    virtual ~EventReceiver() = default;
    virtual void PostEvent(Event event) = 0;
};
