/*
 * Wraps libcurl for the process. The singleton's construction and destruction bracket
 * curl_global_init and curl_global_cleanup. Get and PostJson each make their own easy handle,
 * owned by a unique_ptr so every return path cleans it up. Both run the transfer through
 * PerformTransfer with the caller's stop token, collect the body with AppendBody, and let Outcome
 * turn the libcurl code, the HTTP status and the body into a Result.
 */
#include "online/HttpClient.h"

#include <memory>
#include <utility>

#include <curl/curl.h>

#include "online/StoppableTransfer.h"
#include "platform/Log.h"

namespace {

// Appends every received byte to the caller's text; without a target the bytes are still consumed.
size_t AppendBody(char* data, size_t size, size_t count, void* target) {
    // libcurl treats a return other than size * count as a write error and aborts, so every byte
    // is reported taken.
    const size_t bytes = size * count;
    if (target != nullptr) {
        static_cast<std::string*>(target)->append(data, bytes);
    }
    return bytes;
}

struct EasyDeleter {
    void operator()(CURL* handle) const { curl_easy_cleanup(handle); }
};
struct HeaderListDeleter {
    void operator()(curl_slist* list) const { curl_slist_free_all(list); }
};
using EasyHandle = std::unique_ptr<CURL, EasyDeleter>;
using HeaderList = std::unique_ptr<curl_slist, HeaderListDeleter>;

// The order matters: a transport error wins over the status, and a 2xx status with an empty body
// still fails. For example, a 404 gives code 404 and the text HTTP status 404.
Result<std::string> Outcome(CURL* handle, CURLcode code, std::string response) {
    if (code != CURLE_OK) {
        return Fail(code, curl_easy_strerror(code));
    }
    long status = 0;
    curl_easy_getinfo(handle, CURLINFO_RESPONSE_CODE, &status);
    if (status < 200 || status > 299) {
        return Fail(static_cast<int>(status), "HTTP status " + std::to_string(status));
    }
    if (response.empty()) {
        return Fail(static_cast<int>(status), "empty reply");
    }
    return response;
}

Result<std::string> NoHandle() {
    return Fail(CURLE_FAILED_INIT, "cannot make a transfer handle");
}

}  // namespace

HttpClient::HttpClient() {
    curl_global_init(CURL_GLOBAL_ALL);
}

HttpClient::~HttpClient() {
    curl_global_cleanup();
}

HttpClient* HttpClient::Instance() {
    static HttpClient client;  // made once, by whichever thread comes first
    return &client;
}

Result<std::string> HttpClient::Get(const std::string& url, std::stop_token stop) {
    EasyHandle handle(curl_easy_init());
    if (!handle) {
        return NoHandle();
    }
    std::string response;
    CURL* curl = handle.get();
    curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
    // Keeps libcurl from using signals for its timeouts, which matters in a process with several
    // threads.
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    // The time-out is read once per request, so a SetTimeout during a transfer applies from the
    // next one; Get sets no separate connection limit.
    curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, static_cast<long>(timeoutMs_.load()));
    curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 1L);
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, AppendBody);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &response);
    const CURLcode code = PerformTransfer(curl, stop);
    return Outcome(curl, code, std::move(response));
}

Result<std::string> HttpClient::PostJson(const std::string& body, const std::string& url,
                                         std::stop_token stop) {
    // curl_slist_append returns the list's head, so the second append only needs a null check, and
    // the head stays owned by headers.
    HeaderList headers(curl_slist_append(nullptr, "Accept: application/json"));
    if (!headers ||
        curl_slist_append(headers.get(), "Content-Type:application/json;charset=UTF-8") == nullptr) {
        return Fail(CURLE_OUT_OF_MEMORY, "cannot make the request headers");
    }
    EasyHandle handle(curl_easy_init());
    if (!handle) {
        return NoHandle();
    }
    std::string response;
    CURL* curl = handle.get();
    const long timeoutMs = static_cast<long>(timeoutMs_.load());
    curl_easy_setopt(curl, CURLOPT_POST, 1L);
    curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
    curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headers.get());
    // Certificates are verified (libcurl's default): feedback may travel over https.
    curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, timeoutMs);
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, timeoutMs);
    curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE, static_cast<long>(body.size()));
    // libcurl does not copy POSTFIELDS, so body must stay alive until the transfer ends; it does,
    // as a parameter held for the whole call.
    curl_easy_setopt(curl, CURLOPT_POSTFIELDS, body.c_str());
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, AppendBody);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &response);
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    const CURLcode code = PerformTransfer(curl, stop);
    platform::LogInfo("curl code:%d,strerror:%s\n", static_cast<int>(code), curl_easy_strerror(code));
    return Outcome(curl, code, std::move(response));
}
