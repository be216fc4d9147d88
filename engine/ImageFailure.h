#pragma once

#include <exception>
#include <stdexcept>
#include <string>
#include <string_view>

// What is wrong with a failed image job, in the words a user is shown. The library's own text is kept
// apart (as the result's detail, for the log); it names source files and lines of the library, not
// what the user can do about the picture.
enum class ImageFailure {
    Damaged,       // the file is cut off or its data is broken
    NotAPicture,   // the content is not the picture its name says
    TooLarge,      // beyond the library's size or memory limits
    NoSpace,       // the disk is full
    NoPermission,  // the file cannot be read or the output folder not written
    Missing,       // the file or the output folder is gone
    Stopped,       // the job was asked to stop
    Other,
};

std::string PlainImageFailure(ImageFailure failure);

// Thrown when the library read a file without complaint but found no picture in it.
class ImageDamaged : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// Thrown by a job that was asked to stop, between the library's steps.
class ImageJobStopped : public std::runtime_error {
  public:
    ImageJobStopped() : std::runtime_error("the job was asked to stop") {}
};

// The kind of failure an exception out of the image library (or out of our own code) stands for.
ImageFailure ImageFailureOf(const std::exception& error);

// The kind of failure a system error code (errno) stands for; Other for codes no user can act on.
ImageFailure ImageFailureOfErrno(int code);

// The kind of failure a message of our own file handling stands for, by the system's words in it.
ImageFailure ImageFailureOfText(std::string_view text);
