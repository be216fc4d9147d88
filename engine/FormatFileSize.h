#pragma once

#include <cstdint>
#include <string>

// The short size text of the list rows: "%dB" below 1 KiB (and for negative counts), whole "%dKB" below
// 1 MiB, then "%.2fM" and "%.2fG" with no space before the unit.
std::string FormatFileSize(int64_t bytes);
