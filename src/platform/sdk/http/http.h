// HTTP requests on libcurl. PerformHttp() is the blocking call for worker threads; HttpClient runs
// requests on a worker thread of its own, started by its first request, and ends their tasks on
// the main thread. Only https addresses are allowed, and http to the loopback interface (judged on
// the host's number, platform/engine/url.h) so that tests can talk to a server of their own. libcurl is loaded by the
// first request of the process (curl_library.h), so a run without requests never maps it.
// Does not: follow redirects to other schemes, keep cookies, or retry (callers decide that).
// Depends on libcurl (loaded at run time) and platform/tasks.
#pragma once

#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <stop_token>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "platform/tasks/task.h"

namespace pv::sdk {

struct HttpRequest {
  std::string method = "GET";  // "GET" or "POST"
  std::string url{};
  std::string body{};
  std::vector<std::string> headers{};  // "Name: value"
  std::chrono::milliseconds timeout{10000};
};

struct HttpResponse {
  int status = 0;           // 0 when no answer came
  std::string statusText{};  // the status line's reason ("Not Found"), or "HTTP 404" without one
  std::string body{};
  std::string error{};      // why there was no answer; empty when one came

  bool answered() const { return status != 0; }
  bool ok() const { return status >= 200 && status < 300; }
};

// Whether requests may go to `url`: a well-formed https address anywhere, http only to the loopback
// interface (IsLoopbackHost).
bool IsAllowedUrl(std::string_view url);

// Runs the request and waits for its answer (up to its timeout). Never throws: a refused address,
// a failed connection, a timeout or a missing libcurl come back with status 0 and the reason in
// `error`. A stop requested through `stop` aborts the transfer.
HttpResponse PerformHttp(const HttpRequest& request, std::stop_token stop = {});

class HttpClient {
 public:
  HttpClient();
  // Aborts the request in flight; it and the requests still queued end abandoned (the coroutines
  // awaiting them are destroyed here, on the main thread, so none is left behind at exit).
  ~HttpClient();
  HttpClient(const HttpClient&) = delete;
  HttpClient& operator=(const HttpClient&) = delete;

  // Queues the request for the worker; the task ends on the main thread with the response.
  // Main thread only.
  Task<HttpResponse> Send(HttpRequest request);

 private:
  void Run(std::stop_token stop);

  std::mutex mutex_;
  std::condition_variable_any wake_;
  std::deque<std::function<void(std::stop_token)>> jobs_;
  std::function<void(std::stop_token)> current_;  // the job the worker runs; dropped on the main thread once stopped
  std::jthread worker_;  // started by the first Send()
};

}  // namespace pv::sdk
