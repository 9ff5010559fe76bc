// HTTP requests. On the desktop they run on libcurl: PerformHttp() is the blocking call for worker
// threads, and HttpClient runs requests on a worker thread of its own, started by its first request
// (http_curl_desktop.cpp; libcurl is loaded by the first request of the process, curl_library.h,
// so a run without requests never maps it). In the browser HttpClient hands each request to the
// page's fetch, which answers on the main thread's event loop, and PerformHttp(), which would have
// to block the page, answers at once with an error (http_fetch_web.cpp). Either way HttpClient's
// tasks end on the main thread. Only https addresses are allowed, and http to the loopback
// interface (judged on the host's number, platform/engine/url.h) so that tests can talk to a
// server of their own.
// Does not: follow redirects to other schemes, keep cookies, or retry (callers decide that).
// Depends on libcurl (desktop, loaded at run time), emscripten's fetch (web) and platform/tasks.
#pragma once

#include <chrono>
#include <memory>
#include <stop_token>
#include <string>
#include <string_view>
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

  // Queues the request (desktop: for the worker; browser: with fetch, at once); the task ends on
  // the main thread with the response.
  // Main thread only.
  Task<HttpResponse> Send(HttpRequest request);

 private:
  // The platform's: a worker thread running libcurl (desktop), the browser's fetch (web).
  struct Transport;
  std::unique_ptr<Transport> transport_;
};

}  // namespace pv::sdk
