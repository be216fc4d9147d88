#pragma once

#include <stop_token>

#include "online/UpdateDecision.h"

// Runs one check against the configured update server: fetches the version file, decides, and for the
// start-up check writes `remind`/`version` to configure.ini before returning. Blocks for up to the
// client's time-out, or until stop is requested (the fetch then fails as the network would); call it off
// the UI thread.
UpdateDecision CheckForUpdate(UpdateCheckKind kind, std::stop_token stop = {});
