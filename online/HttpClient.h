#pragma once

#include <atomic>
#include <chrono>
#include <string>

// The process-wide entry to libcurl for the small requests of the online services: the version file
// (GET) and the feedback document (JSON POST). Both block the calling thread.
class HttpClient {
  public:
    // The one client; the first call initialises libcurl for the whole process.
    static HttpClient* Instance();

    // Appends the body of url to response. 0 when the transfer completed with a 2xx status and a
    // non-empty body, 2 when no transfer handle could be made, -1 on every other failure.
    int Get(const std::string& url, std::string& response);

    // Posts body (a UTF-8 JSON document) to url and appends the reply to response. 0 on success as
    // for Get, -1 on any failure.
    int PostJson(const std::string& body, const std::string& url, std::string& response);

    // The limit of one whole transfer (and of the POST's connection set-up); 10 seconds unless changed.
    void SetTimeout(std::chrono::milliseconds timeout) { timeoutMs_ = timeout.count(); }
    std::chrono::milliseconds Timeout() const { return std::chrono::milliseconds(timeoutMs_); }

  private:
    HttpClient();

    std::atomic<long long> timeoutMs_{10000};
};
