#pragma once

#include <string>

// "?timestamp=" and the current time in milliseconds since 1970-01-01 00:00 UTC, the query that keeps
// caches from answering the update and web-page requests.
std::string MakeTimestampQuery();
