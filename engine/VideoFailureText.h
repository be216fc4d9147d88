#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "engine/VideoMessages.h"

// What is wrong with a failed video job in plain words, from the kind of failure and the encoder's own
// line: "no space left on the disk", "the file is damaged or not a video"... The encoder's line itself
// stays the record's detail, for the log.
std::string PlainVideoFailure(VideoFailure reason, const std::string& detail);

// The warning of a finished job whose output is much shorter than its source: more than a second and
// more than 5% less than the source's probed duration, as when the source is cut off. Empty otherwise,
// and when either duration is unknown.
std::string TruncationWarning(int64_t sourceMs, int64_t outputMs);
