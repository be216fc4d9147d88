/*
 * Runs one installer download on its own thread and turns its outcome into events for the owner
 * and a stored result that a waiter can collect. Start fills the task from the offer and the
 * package folder, and starts the thread only after every field Run reads is set. Run installs the
 * stop token, downloads, posts at most one failure event and publishes the result under the lock.
 */
#include "online/InstallerDownload.h"

#include "online/UpdatePackage.h"

std::shared_ptr<InstallerDownload> InstallerDownload::Start(const UpdateOffer& offer,
                                                            std::shared_ptr<DownloadListener> listener,
                                                            OnlineEventReceiver& owner) {
    // The constructor is private, which make_shared cannot reach, so the object is created with
    // new.
    std::shared_ptr<InstallerDownload> download(new InstallerDownload());
    download->task_.url = offer.installerUrl;
    download->task_.md5 = offer.md5;
    download->task_.forced = offer.update;
    download->task_.packageDir = PackageFolder();
    download->listener_ = std::move(listener);
    // The task holds a raw pointer, and listener_ keeps the listener alive as long as the task.
    download->task_.listener = download->listener_.get();
    InstallerDownload* self = download.get();
    // The thread captures a raw pointer rather than the shared_ptr, so its own thread does not
    // keep the object alive. The jthread member is destroyed first, which requests the stop and
    // joins before the other members go.
    download->thread_ = std::jthread([self, &owner](std::stop_token stop) { self->Run(owner, stop); });
    return download;
}

void InstallerDownload::Run(OnlineEventReceiver& owner, std::stop_token stop) {
    task_.stop = stop;
    const Result<void> outcome = HttpDownload().Download(task_);
    // A successful Download gives 0 and posts no event. Both failure codes are negative.
    const int result = outcome ? 0 : outcome.error().code;
    if (result == kDownloadTransferFailed) {
        owner.PostEvent(DownloadFailed{});
    } else if (result == kDownloadInstallerFailed) {
        owner.PostEvent(InstallerFailed{});
    }
    // The result is stored and announced under the lock, so WaitFor's predicate cannot miss it
    // between its check and its wait.
    std::lock_guard guard(lock_);
    result_ = result;
    doneWake_.notify_all();
}

std::optional<int> InstallerDownload::WaitFor(std::chrono::milliseconds timeout) {
    std::unique_lock guard(lock_);
    // Returns early when the result arrives. After the timeout, result_ is still empty and the
    // caller gets nothing.
    doneWake_.wait_for(guard, timeout, [this] { return result_.has_value(); });
    return result_;
}
