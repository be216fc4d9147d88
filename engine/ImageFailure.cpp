/*
 * Turns failures into an ImageFailure kind and a kind into the sentence a user sees; exceptions
 * are judged by type and by the system's words in their text, errno codes by value, and text from
 * the program's own file handling by the same words, with unmatched cases ending as Other.
 */
#include "engine/ImageFailure.h"

#include <cerrno>
#include <initializer_list>
#include <optional>
#include <string_view>

#include <Magick++.h>

namespace {

// True when any one of the words occurs anywhere in the text, case-sensitively; an empty list
// gives false.
bool Says(std::string_view text, std::initializer_list<std::string_view> words) {
    for (std::string_view word : words) {
        if (text.find(word) != std::string_view::npos) {
            return true;
        }
    }
    return false;
}

// The library puts the system's words into the text of a failed open or write.
std::optional<ImageFailure> SystemCauseIn(std::string_view text) {
    // Tested in this order, so a text naming both a full disk and a denied permission counts as
    // NoSpace.
    if (Says(text, {"No space left on device", "Disk quota exceeded"})) {
        return ImageFailure::NoSpace;
    }
    if (Says(text, {"Permission denied", "Read-only file system", "Operation not permitted"})) {
        return ImageFailure::NoPermission;
    }
    if (Says(text, {"No such file or directory"})) {
        return ImageFailure::Missing;
    }
    return std::nullopt;
}

}  // namespace

std::string PlainImageFailure(ImageFailure failure) {
    switch (failure) {
        case ImageFailure::Damaged:
            return "the picture is damaged or incomplete";
        case ImageFailure::NotAPicture:
            return "the file is not the picture its name says";
        case ImageFailure::TooLarge:
            return "the picture is too large";
        case ImageFailure::NoSpace:
            return "no space left on the disk";
        case ImageFailure::NoPermission:
            return "no permission to read the file or to write into the output folder";
        case ImageFailure::Missing:
            return "the file or the output folder is no longer there";
        case ImageFailure::Stopped:
            return "stopped before it was finished";
        case ImageFailure::Other:
            break;
    }
    return "the picture could not be compressed";
}

ImageFailure ImageFailureOf(const std::exception& error) {
    if (dynamic_cast<const ImageJobStopped*>(&error) != nullptr) {
        return ImageFailure::Stopped;
    }
    if (dynamic_cast<const ImageDamaged*>(&error) != nullptr) {
        return ImageFailure::Damaged;
    }
    const std::string_view text = error.what();
    // System causes come before the library's exception classes, so a write that failed for lack
    // of space is reported as NoSpace even when it is thrown as a resource or cache error.
    if (const std::optional<ImageFailure> cause = SystemCauseIn(text)) {
        return *cause;
    }
    // A text such as "width exceeds limit" marks TooLarge even when the exception is of none of
    // the listed classes.
    if (dynamic_cast<const Magick::ErrorResourceLimit*>(&error) != nullptr ||
        dynamic_cast<const Magick::WarningResourceLimit*>(&error) != nullptr ||
        dynamic_cast<const Magick::ErrorPolicy*>(&error) != nullptr ||
        dynamic_cast<const Magick::ErrorCache*>(&error) != nullptr ||
        Says(text, {"exceeds limit", "too large", "TooLarge", "ExceedsLimit"})) {
        return ImageFailure::TooLarge;
    }
    if (dynamic_cast<const Magick::ErrorMissingDelegate*>(&error) != nullptr ||
        Says(text, {"no decode delegate"})) {
        return ImageFailure::NotAPicture;
    }
    // Reached only after the size and delegate tests, so a monitor error whose text names a limit
    // counts as TooLarge, not Stopped.
    if (dynamic_cast<const Magick::ErrorMonitor*>(&error) != nullptr) {
        return ImageFailure::Stopped;
    }
    // Every other complaint of a decoder is about the data it was given.
    if (dynamic_cast<const Magick::Exception*>(&error) != nullptr) {
        return ImageFailure::Damaged;
    }
    return ImageFailure::Other;
}

// EFBIG counts as TooLarge; any code not listed, 0 included, gives Other.
ImageFailure ImageFailureOfErrno(int code) {
    switch (code) {
        case ENOSPC:
        case EDQUOT:
            return ImageFailure::NoSpace;
        case EACCES:
        case EPERM:
        case EROFS:
            return ImageFailure::NoPermission;
        case ENOENT:
        case ENOTDIR:
            return ImageFailure::Missing;
        case EFBIG:
            return ImageFailure::TooLarge;
        default:
            break;
    }
    return ImageFailure::Other;
}

ImageFailure ImageFailureOfText(std::string_view text) {
    // For example, "open: No such file or directory" gives Missing, while a text with none of the
    // system words gives Other.
    return SystemCauseIn(text).value_or(ImageFailure::Other);
}
