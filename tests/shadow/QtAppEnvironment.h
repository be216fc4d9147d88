#pragma once

#include <functional>

// Runs the event loop until `done` holds or a few seconds have passed; returns `done()`.
bool ProcessEventsUntil(const std::function<bool()>& done);
