#pragma once

#include "online/UpdateDecision.h"

// Runs one check against the configured update server: fetches the version file, decides, and for the
// start-up check writes `remind`/`version` to configure.ini before returning. Blocks for up to the
// client's time-out; call it off the UI thread for the start-up check.
UpdateDecision CheckForUpdate(UpdateCheckKind kind);
