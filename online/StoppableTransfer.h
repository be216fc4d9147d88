#pragma once

#include <stop_token>

#include <curl/curl.h>

// Runs the transfer set up on easy, like curl_easy_perform, until it ends or stop is requested. A stop
// wakes the transfer at once, even while it waits for a server that says nothing, and it ends with
// CURLE_ABORTED_BY_CALLBACK; so a thread that is asked to stop never waits on the network.
CURLcode PerformTransfer(CURL* easy, std::stop_token stop);
