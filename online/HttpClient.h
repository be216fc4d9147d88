#pragma once

#include <atomic>
#include <chrono>
#include <stop_token>
#include <string>

#include "platform/Result.h"

// The process-wide entry to libcurl for the small requests of the online services: the version file
// (GET) and the feedback document (JSON POST). Both block the calling thread until the transfer ends,
// times out, or stop is requested: a stop ends the request at once with CURLE_ABORTED_BY_CALLBACK.
class HttpClient {
  public:
    // The one client; the first call initialises libcurl for the whole process, and the client's end
    // at exit cleans it up, so no thread may still use it then.
    static HttpClient* Instance();
    ~HttpClient();
    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

    // The body of url when the transfer completed with a 2xx status and a non-empty body. A failure's
    // code is libcurl's (CURLE_FAILED_INIT when no transfer handle could be made), or the HTTP status
    // when the server answered with another status or with nothing.
    Result<std::string> Get(const std::string& url, std::stop_token stop = {});

    // Posts body (a UTF-8 JSON document) to url; the reply on success. Fails as Get does.
    Result<std::string> PostJson(const std::string& body, const std::string& url, std::stop_token stop = {});

    // The limit of one whole transfer (and of the POST's connection set-up); 10 seconds unless changed.
    void SetTimeout(std::chrono::milliseconds timeout) { timeoutMs_ = timeout.count(); }
    std::chrono::milliseconds Timeout() const { return std::chrono::milliseconds(timeoutMs_); }

  private:
    HttpClient();

    std::atomic<long long> timeoutMs_{10000};
};
