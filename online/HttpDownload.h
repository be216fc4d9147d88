#pragma once

#include <atomic>
#include <chrono>
#include <filesystem>
#include <stop_token>
#include <string>

#include "platform/Result.h"

// What the download window shows while the installer arrives. Called on the download thread.
class DownloadListener {
  public:
    virtual ~DownloadListener() = default;
    // The whole-number percentage changed: the window shows it as "%d%%" and on its slider.
    virtual void OnProgress(int percent) = 0;
    // The transfer stopped without an installer to start (an optional download was cancelled, or the
    // server sent more than it announced): the window closes with result 1.
    virtual void OnClose() = 0;
};

// One installer download: what to fetch and where, and the flag the window's cancel button sets.
struct DownloadTask {
    std::string url;                   // the installer's address; its last path segment names the file
    std::string md5;                   // the version file's MD5 of the complete installer
    int forced = 0;                    // nonzero: cancelling ends the process
    std::filesystem::path packageDir;  // where the installer is written
    std::atomic<bool> cancel{false};
    // Asked when the download's owner goes (the window closes, the program quits): the transfer ends at
    // once, the partial file is deleted and, unless the window's cancel came first, nothing more is
    // reported or started.
    std::stop_token stop;
    DownloadListener* listener = nullptr;
    // A server that does not answer, or stops sending, fails the download after these.
    std::chrono::milliseconds connectTimeout{60000};
    std::chrono::milliseconds stallTimeout{30000};
};

// The codes of a failed download.
// The network, the read or the file failed; the partial file is deleted.
inline constexpr int kDownloadTransferFailed = -1;
// The complete file is not the announced installer (deleted) or does not start (kept).
inline constexpr int kDownloadInstallerFailed = -2;

// Fetches the installer into the package folder with progress, then starts it and ends the process.
class HttpDownload {
  public:
    // A value when the download stopped without an installer to start (the window was told to close,
    // unless the stop came from the program quitting),
    // else a failure with one of the codes above and what went wrong. Starting the installer, or
    // cancelling a forced download, ends the process with code 0 and does not return.
    Result<void> Download(DownloadTask& task);
};

// The file name an address names: the text after its last "/", without a query ("?...") after it.
std::string DownloadFileName(const std::string& url);
