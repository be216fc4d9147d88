#pragma once

#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <optional>
#include <stop_token>
#include <thread>

#include "online/HttpDownload.h"
#include "online/OnlineMessages.h"
#include "online/UpdateDecision.h"

// The download window's worker: one installer download on a thread this object owns. Letting go of the
// object stops the download at once (the partial file is deleted, nothing more is reported) and joins
// the thread.
class InstallerDownload {
  public:
    // Starts fetching offer's installer into the package folder. listener receives the progress and the
    // request to close the window; owner receives DownloadFailed (1424) when the network or the read
    // failed and InstallerFailed (1434) when the installer is damaged or did not start; owner must
    // outlive the download. A started installer, or a cancelled forced update, ends the process.
    static std::shared_ptr<InstallerDownload> Start(const UpdateOffer& offer,
                                                    std::shared_ptr<DownloadListener> listener,
                                                    OnlineEventReceiver& owner);

    // The window's cancel button: the download stops at its next step.
    void Cancel() { task_.cancel.store(true); }

    // The download's result once the thread is done, waiting at most timeout for it.
    std::optional<int> WaitFor(std::chrono::milliseconds timeout);

    InstallerDownload(const InstallerDownload&) = delete;
    InstallerDownload& operator=(const InstallerDownload&) = delete;

  private:
    InstallerDownload() = default;
    void Run(OnlineEventReceiver& owner, std::stop_token stop);

    DownloadTask task_;
    std::shared_ptr<DownloadListener> listener_;
    std::mutex lock_;
    std::condition_variable doneWake_;
    std::optional<int> result_;
    std::jthread thread_;  // last: stopped and joined before anything it uses goes
};
