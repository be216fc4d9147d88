/*
 * Checks and reads the numbers typed in the image width and height boxes, ignoring white space
 * around them.
 */
#include "engine/ImageBoxText.h"

#include <limits>

namespace {

constexpr std::string_view kWhiteSpace = " \t\r\n\v\f";

std::string_view Trimmed(std::string_view text) {
    const size_t first = text.find_first_not_of(kWhiteSpace);
    if (first == std::string_view::npos) {
        return {};
    }
    const size_t last = text.find_last_not_of(kWhiteSpace);
    return text.substr(first, last - first + 1);
}

bool AllDigits(std::string_view text) {
    for (char c : text) {
        if (c < '0' || c > '9') {
            return false;
        }
    }
    return true;
}

}  // namespace

// Width is checked fully before height, so only the first problem found is returned. Nullopt means
// both are non-empty runs of digits only; a sign such as "+5" is refused.
std::optional<std::string_view> ImageBoxPrompt(std::string_view width, std::string_view height) {
    const std::string_view w = Trimmed(width);
    if (w.empty()) {
        return "请输入图片的宽度!";
    }
    if (!AllDigits(w)) {
        return "图片宽度必须为数字!";
    }
    const std::string_view h = Trimmed(height);
    if (h.empty()) {
        return "请输入图片的高度!";
    }
    if (!AllDigits(h)) {
        return "图片高度必须为数字!";
    }
    return std::nullopt;
}

// Reads the leading digits after trimming and stops at the first non-digit. The value is checked
// at every step, so it caps at the int32 maximum before the int64 can overflow. For example, "
// 12x" gives 12, "99999999999" gives 2147483647, and empty text gives 0.
int32_t ImageBoxValue(std::string_view text) {
    const std::string_view trimmed = Trimmed(text);
    int64_t value = 0;
    for (char c : trimmed) {
        if (c < '0' || c > '9') {
            break;
        }
        value = value * 10 + (c - '0');
        if (value > std::numeric_limits<int32_t>::max()) {
            return std::numeric_limits<int32_t>::max();
        }
    }
    return static_cast<int32_t>(value);
}
