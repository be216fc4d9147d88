/*
 * Downloads an announced installer, checks it and starts it. Download takes the file name from the
 * URL and asks for the length with a HEAD request. It then receives the body into the package
 * folder through WriteBody, which counts bytes, reports percent to the task's listener and refuses
 * more than was announced. The file is kept only when its MD5 matches the task's; a match then
 * starts the installer and ends this process, unless a stop was requested. The task's cancel flag
 * and stop token are checked in libcurl's callbacks and again after each step.
 */
#include "online/HttpDownload.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <system_error>

#include <curl/curl.h>

#include "online/DetachedProcess.h"
#include "online/FileMd5.h"
#include "online/HttpClient.h"
#include "online/StoppableTransfer.h"
#include "platform/Log.h"

namespace {

struct EasyDeleter {
    void operator()(CURL* handle) const { curl_easy_cleanup(handle); }
};
using EasyHandle = std::unique_ptr<CURL, EasyDeleter>;

struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};

// The state of one body transfer, shared with libcurl's callbacks.
struct Transfer {
    DownloadTask* task = nullptr;
    std::FILE* file = nullptr;
    int64_t length = -1;  // announced by the HEAD reply; -1 when it gave none
    int64_t total = 0;
    int lastShownPercent = 0;  // what the window shows when it opens
    bool overrun = false;      // more bytes arrived than were announced
    bool writeFailed = false;
};

// These settings are shared by the HEAD request and the body request: HTTP statuses of 400 and up
// fail the transfer, and redirects are followed but only to http or https.
EasyHandle NewRequest(const DownloadTask& task) {
    EasyHandle handle(curl_easy_init());
    if (CURL* curl = handle.get()) {
        curl_easy_setopt(curl, CURLOPT_URL, task.url.c_str());
        curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
        curl_easy_setopt(curl, CURLOPT_FAILONERROR, 1L);
        curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
        curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
        curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
        curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(task.connectTimeout.count()));
        // Less than one byte per second over the stall time counts as a dead connection.
        curl_easy_setopt(curl, CURLOPT_LOW_SPEED_LIMIT, 1L);
        // The stall time is rounded up to whole seconds and kept at least 1, so 2500 ms gives 3
        // and 0 ms gives 1.
        const long stallSeconds = static_cast<long>((task.stallTimeout.count() + 999) / 1000);
        curl_easy_setopt(curl, CURLOPT_LOW_SPEED_TIME, std::max(1L, stallSeconds));
    }
    return handle;
}

std::unexpected<Failure> TransferFailed(const std::string& what) {
    return Fail(kDownloadTransferFailed, what);
}

std::unexpected<Failure> TransferFailed(const std::string& what, CURLcode code) {
    return TransferFailed(what + ": " + curl_easy_strerror(code));
}

// The length the server announces for the installer: a value, or -1 when it announces none.
Result<int64_t> RequestLength(const DownloadTask& task) {
    EasyHandle handle = NewRequest(task);
    if (!handle) {
        return TransferFailed("cannot ask for the installer's length", CURLE_FAILED_INIT);
    }
    // NOBODY makes this a HEAD request; libcurl reports -1 for the length when the reply has no
    // Content-Length.
    curl_easy_setopt(handle.get(), CURLOPT_NOBODY, 1L);
    if (const CURLcode code = PerformTransfer(handle.get(), task.stop); code != CURLE_OK) {
        return TransferFailed("cannot ask for the installer's length", code);
    }
    curl_off_t length = -1;
    curl_easy_getinfo(handle.get(), CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &length);
    return static_cast<int64_t>(length);
}

void ShowPercentIfChanged(Transfer& transfer) {
    if (transfer.length <= 0) {
        return;
    }
    // The value is truncated, so 512 of 2048 bytes gives 25. Because lastShownPercent starts at 0,
    // the listener first hears of progress at 1%.
    const int percent =
        static_cast<int>(static_cast<float>(transfer.total) / static_cast<float>(transfer.length) * 100.0f);
    if (percent != transfer.lastShownPercent) {
        transfer.lastShownPercent = percent;
        if (transfer.task->listener != nullptr) {
            transfer.task->listener->OnProgress(percent);
        }
    }
}

size_t WriteBody(char* data, size_t size, size_t count, void* context) {
    auto& transfer = *static_cast<Transfer*>(context);
    const size_t bytes = size * count;
    // Returning fewer bytes than were given makes libcurl abort with a write error. The cause is
    // kept in the flags, or in the task's own cancel and stop, for Download to sort out.
    if (transfer.task->cancel.load() || transfer.task->stop.stop_requested()) {
        return 0;
    }
    // With 900 of 1000 bytes written, a 200-byte piece is refused before any of it reaches the
    // file.
    if (transfer.length >= 0 && transfer.total + static_cast<int64_t>(bytes) > transfer.length) {
        transfer.overrun = true;
        return 0;
    }
    if (std::fwrite(data, 1, bytes, transfer.file) != bytes) {
        transfer.writeFailed = true;
        return 0;
    }
    transfer.total += static_cast<int64_t>(bytes);
    ShowPercentIfChanged(transfer);
    return bytes;
}

// Lets a cancel take effect while the server sends nothing.
int CheckCancel(void* context, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    const DownloadTask& task = *static_cast<Transfer*>(context)->task;
    return task.cancel.load() || task.stop.stop_requested() ? 1 : 0;
}

CURLcode ReceiveBody(Transfer& transfer) {
    EasyHandle handle = NewRequest(*transfer.task);
    if (!handle) {
        return CURLE_FAILED_INIT;
    }
    CURL* curl = handle.get();
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, WriteBody);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &transfer);
    // The transfer-info callback runs only while progress is switched on.
    curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, CheckCancel);
    curl_easy_setopt(curl, CURLOPT_XFERINFODATA, &transfer);
    return PerformTransfer(curl, transfer.task->stop);
}

bool SameDigest(const std::string& a, const std::string& b) {
    // An empty digest never matches, so a file GetFileMd5 could not read, or a task without an
    // md5, fails.
    if (a.size() != b.size() || a.empty()) {
        return false;
    }
    for (size_t i = 0; i < a.size(); ++i) {
        if (std::tolower(static_cast<unsigned char>(a[i])) !=
            std::tolower(static_cast<unsigned char>(b[i]))) {
            return false;
        }
    }
    return true;
}

void Delete(const std::filesystem::path& path) {
    std::error_code ignored;
    std::filesystem::remove(path, ignored);
}

void CloseWindow(DownloadTask& task) {
    if (task.listener != nullptr) {
        task.listener->OnClose();
    }
}

// Ends a download that was stopped before the installer was complete. The window's cancel closes the
// window, or for a forced update ends the program; a stop because the program quits says nothing.
Result<void> EndStopped(DownloadTask& task) {
    if (task.cancel.load()) {
        if (task.forced != 0) {
            EndProcessNow(0);
        }
        CloseWindow(task);
    }
    return {};
}

bool Stopped(const DownloadTask& task) {
    return task.cancel.load() || task.stop.stop_requested();
}

// What went wrong with a transfer that did not bring the whole installer, or nothing when it did.
std::optional<std::string> TransferProblem(const Transfer& transfer, CURLcode code, bool complete,
                                           bool closed) {
    // A failed fclose can mean buffered bytes never reached the disk, so it is checked as a write
    // problem before the curl code.
    if (transfer.writeFailed || !closed) {
        return "cannot write the installer file";
    }
    if (code != CURLE_OK) {
        return std::string("the transfer failed: ") + curl_easy_strerror(code);
    }
    if (!complete) {
        return "the transfer ended after " + std::to_string(transfer.total) + " of " +
               std::to_string(transfer.length) + " bytes";
    }
    return std::nullopt;
}

}  // namespace

std::string DownloadFileName(const std::string& url) {
    // Takes the text after the last slash and cuts a query off it, so .../setup.run?v=2 gives
    // setup.run. A ? that comes before the last slash belongs to the path, so .../a?b/c gives c.
    const size_t slash = url.rfind('/');
    const size_t start = slash == std::string::npos ? 0 : slash + 1;
    const size_t query = url.rfind('?');
    const size_t end = query != std::string::npos && query >= start ? query : url.size();
    return url.substr(start, end - start);
}

Result<void> HttpDownload::Download(DownloadTask& task) {
    HttpClient::Instance();  // libcurl's process-wide set-up
    const std::string fileName = DownloadFileName(task.url);
    // A URL that ends in a slash gives an empty name; . and .. would point the target at the
    // package folder or its parent.
    if (fileName.empty() || fileName == "." || fileName == "..") {
        return TransferFailed("no file name in " + task.url);
    }
    const Result<int64_t> length = RequestLength(task);
    // A HEAD request that failed because of a cancel or a stop is not reported as an error.
    if (!length && Stopped(task)) {
        return EndStopped(task);
    }
    if (!length) {
        return std::unexpected(length.error());
    }
    const std::filesystem::path target = task.packageDir / fileName;
    // The e in the mode opens the file close-on-exec (glibc), so an exec'd child does not inherit
    // it; w truncates any leftover file of the same name.
    std::unique_ptr<std::FILE, FileCloser> file(std::fopen(target.c_str(), "wbe"));
    if (!file) {
        return TransferFailed("cannot create " + target.string() + ": " + std::strerror(errno));
    }
    Transfer transfer{&task, file.get(), *length};
    const CURLcode code = ReceiveBody(transfer);
    // fclose is checked here instead of being left to the deleter, so a failed final flush is
    // caught; release keeps the deleter from closing the file twice.
    const bool closed = std::fclose(file.release()) == 0;

    // With a known length only the byte count decides; without one, a transfer that libcurl ended
    // without error counts as complete.
    const bool complete = transfer.length >= 0 ? transfer.total == transfer.length : code == CURLE_OK;
    // Only an incomplete file counts as stopped here; a stop that arrives after the last byte goes
    // through the checks below.
    if (!complete && Stopped(task)) {
        Delete(target);
        return EndStopped(task);
    }
    if (transfer.overrun) {
        Delete(target);
        CloseWindow(task);
        return {};
    }
    if (const std::optional<std::string> problem = TransferProblem(transfer, code, complete, closed)) {
        Delete(target);
        return TransferFailed(*problem);
    }
    if (!SameDigest(GetFileMd5(target), task.md5)) {
        // Whatever arrived is not the installer the version file describes; never run it.
        Delete(target);
        platform::LogError("升级失败");
        return Fail(kDownloadInstallerFailed, "the downloaded file is not the announced installer");
    }
    if (task.stop.stop_requested()) {
        return {};  // the verified installer stays for the next offer
    }
    // Reached only after the digest matched. On success the process ends at once and leaves the
    // installer running on its own.
    if (StartInstaller(target)) {
        EndProcessNow(0);
    }
    platform::LogError("升级失败");
    return Fail(kDownloadInstallerFailed, "cannot start " + target.string());
}
