#include "online/StoppableTransfer.h"

#include <memory>

namespace {

struct MultiDeleter {
    void operator()(CURLM* multi) const { curl_multi_cleanup(multi); }
};

// The easy handle in a multi handle, taken out again when the transfer is over.
class MultiTransfer {
  public:
    MultiTransfer(CURLM* multi, CURL* easy) : multi_(multi), easy_(easy) {
        added_ = curl_multi_add_handle(multi_, easy_) == CURLM_OK;
    }
    ~MultiTransfer() {
        if (added_) {
            curl_multi_remove_handle(multi_, easy_);
        }
    }
    MultiTransfer(const MultiTransfer&) = delete;
    MultiTransfer& operator=(const MultiTransfer&) = delete;

    bool added() const { return added_; }

  private:
    CURLM* multi_;
    CURL* easy_;
    bool added_ = false;
};

// The result of the finished transfer, as curl_easy_perform would have returned it.
CURLcode FinishedResult(CURLM* multi) {
    int left = 0;
    while (CURLMsg* message = curl_multi_info_read(multi, &left)) {
        if (message->msg == CURLMSG_DONE) {
            return message->data.result;
        }
    }
    return CURLE_FAILED_INIT;
}

}  // namespace

CURLcode PerformTransfer(CURL* easy, std::stop_token stop) {
    if (!stop.stop_possible()) {
        return curl_easy_perform(easy);
    }
    std::unique_ptr<CURLM, MultiDeleter> multi(curl_multi_init());
    if (!multi) {
        return CURLE_FAILED_INIT;
    }
    MultiTransfer transfer(multi.get(), easy);
    if (!transfer.added()) {
        return CURLE_FAILED_INIT;
    }
    // Wakes the wait below from whichever thread asks for the stop; gone before the handles go.
    const std::stop_callback wake(stop, [handle = multi.get()] { curl_multi_wakeup(handle); });
    int running = 1;
    while (running > 0) {
        if (stop.stop_requested()) {
            return CURLE_ABORTED_BY_CALLBACK;
        }
        if (curl_multi_perform(multi.get(), &running) != CURLM_OK) {
            return CURLE_FAILED_INIT;
        }
        if (running > 0 && curl_multi_poll(multi.get(), nullptr, 0, 1000, nullptr) != CURLM_OK) {
            return CURLE_FAILED_INIT;
        }
    }
    return FinishedResult(multi.get());
}
