#pragma once

#include <functional>

#include <QString>

// Opens a folder or a web address with the desktop's "xdg-open", started as a child process from an
// argument vector. When there is no xdg-open, or it ends with a failure (no file manager or browser
// to hand the target to), the failure handler gets a message that names the target, so that the user
// can open it by hand.
class DesktopOpener {
  public:
    using FailureHandler = std::function<void(const QString& message)>;

    // failureText: what to tell the user, e.g. "无法打开文件夹"; the target is added to it.
    // False when xdg-open could not be started (the handler has then been called already).
    static bool Open(const QString& target, const QString& failureText);
    // Where failures are told (the program shows a prompt box); without one they go to standard error.
    static void SetFailureHandler(FailureHandler handler);
    // The program run as xdg-open (tests put a stand-in here); empty brings back "xdg-open" on PATH.
    static void SetProgram(const QString& program);
};
