#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

// The texts of the custom-size fields "image-width" and "image-height".

// The prompt to show before an image job is queued with custom size on, or nullopt when both texts,
// trimmed of white space at both ends, are non-empty runs of the digits 0-9. The width is tested first.
std::optional<std::string_view> ImageBoxPrompt(std::string_view width, std::string_view height);

// The number a box text stands for when the job is taken: the leading decimal digits after the white
// space (0 when there are none), capped at the largest int32. Signs are not accepted, so the result is
// never negative.
int32_t ImageBoxValue(std::string_view text);
