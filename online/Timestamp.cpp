/*
 * Builds the time stamp query from the system clock's milliseconds since the epoch.
 */
#include "online/Timestamp.h"

#include <chrono>

std::string MakeTimestampQuery() {
    const auto now = std::chrono::system_clock::now().time_since_epoch();
    return "?timestamp=" + std::to_string(std::chrono::duration_cast<std::chrono::milliseconds>(now).count());
}
