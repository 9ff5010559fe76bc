// HTTP on the desktop: libcurl (loaded at the first request) on worker threads.
#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>

#include "platform/sdk/http/curl_library.h"
#include "platform/sdk/http/http.h"
#include "platform/tasks/completion_source.h"

namespace pv::sdk {

namespace {

size_t AppendBody(char* data, size_t size, size_t count, void* out) {
  static_cast<std::string*>(out)->append(data, size * count);
  return size * count;
}

// Keeps the reason of the last status line ("HTTP/1.1 404 Not Found" gives "Not Found").
size_t ReadHeader(char* data, size_t size, size_t count, void* out) {
  std::string_view line(data, size * count);
  if (line.starts_with("HTTP/")) {
    auto& reason = *static_cast<std::string*>(out);
    reason.clear();
    auto code = line.find(' ');
    auto text = code == std::string_view::npos ? code : line.find(' ', code + 1);
    if (text != std::string_view::npos) {
      std::string_view rest = line.substr(text + 1);
      while (!rest.empty() && (rest.back() == '\r' || rest.back() == '\n')) rest.remove_suffix(1);
      reason = rest;
    }
  }
  return size * count;
}

int CheckStop(void* stop, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
  return static_cast<std::stop_token*>(stop)->stop_requested() ? 1 : 0;
}

}  // namespace

HttpResponse PerformHttp(const HttpRequest& request, std::stop_token stop) {
  HttpResponse response;
  if (!IsAllowedUrl(request.url)) {
    response.error = "the address is not allowed (https only, or http to a loopback address)";
    return response;
  }
  const CurlApi* curl = Curl(response.error);
  if (!curl) return response;
  std::unique_ptr<CURL, void (*)(CURL*)> transfer(curl->easy_init(), curl->easy_cleanup);
  if (!transfer) {
    response.error = "cannot start a transfer";
    return response;
  }
  curl_slist* headers = nullptr;
  for (const std::string& header : request.headers) headers = curl->slist_append(headers, header.c_str());
  std::unique_ptr<curl_slist, void (*)(curl_slist*)> headerList(headers, curl->slist_free_all);

  CURL* c = transfer.get();
  auto set = curl->easy_setopt;
  set(c, CURLOPT_URL, request.url.c_str());
  set(c, CURLOPT_PROTOCOLS_STR, "http,https");
  set(c, CURLOPT_NOSIGNAL, 1L);
  set(c, CURLOPT_TIMEOUT_MS, long(request.timeout.count()));
  set(c, CURLOPT_CONNECTTIMEOUT_MS, long(request.timeout.count()));
  set(c, CURLOPT_HTTPHEADER, headerList.get());
  set(c, CURLOPT_WRITEFUNCTION, &AppendBody);
  set(c, CURLOPT_WRITEDATA, &response.body);
  set(c, CURLOPT_HEADERFUNCTION, &ReadHeader);
  set(c, CURLOPT_HEADERDATA, &response.statusText);
  set(c, CURLOPT_NOPROGRESS, 0L);
  set(c, CURLOPT_XFERINFOFUNCTION, &CheckStop);
  set(c, CURLOPT_XFERINFODATA, &stop);
  if (request.method == "POST") {
    set(c, CURLOPT_POST, 1L);
    set(c, CURLOPT_POSTFIELDS, request.body.c_str());
    set(c, CURLOPT_POSTFIELDSIZE_LARGE, curl_off_t(request.body.size()));
  }
  CURLcode result = curl->easy_perform(c);
  if (result != CURLE_OK) {
    response.error = curl->easy_strerror(result);
    response.body.clear();
    response.statusText.clear();
    return response;
  }
  long status = 0;
  curl->easy_getinfo(c, CURLINFO_RESPONSE_CODE, &status);
  response.status = int(status);
  if (response.statusText.empty()) response.statusText = "HTTP " + std::to_string(status);
  return response;
}

// The requests of one client run one after the other on its worker thread, started by the first.
struct HttpClient::Transport {
  ~Transport() {
    worker.request_stop();
    wake.notify_all();
    if (worker.joinable()) worker.join();
    // The completions of stopped requests were never set; dropping them here, on the main thread,
    // abandons their tasks at once (from another thread that would wait for a frame that never comes).
    current = nullptr;
    jobs.clear();
  }

  void Run(std::stop_token stop) {
    for (;;) {
      std::function<void(std::stop_token)> job;
      {
        std::unique_lock lock(mutex);
        if (!wake.wait(lock, stop, [&] { return !jobs.empty(); })) return;
        current = std::move(jobs.front());
        jobs.pop_front();
        job = current;
      }
      job(stop);
      if (stop.stop_requested()) return;  // the destructor drops the job
      std::lock_guard lock(mutex);
      current = nullptr;
    }
  }

  std::mutex mutex;
  std::condition_variable_any wake;
  std::deque<std::function<void(std::stop_token)>> jobs;
  std::function<void(std::stop_token)> current;  // the job the worker runs; dropped on the main thread once stopped
  std::jthread worker;                           // started by the first Send()
};

HttpClient::HttpClient() : transport_(std::make_unique<Transport>()) {}

HttpClient::~HttpClient() = default;

Task<HttpResponse> HttpClient::Send(HttpRequest request) {
  TaskCompletionSource<HttpResponse> done;
  Transport& t = *transport_;
  {
    std::lock_guard lock(t.mutex);
    t.jobs.push_back([done, request = std::move(request)](std::stop_token stop) mutable {
      HttpResponse response = PerformHttp(request, stop);
      if (!stop.stop_requested()) done.SetResult(std::move(response));
    });
    if (!t.worker.joinable()) t.worker = std::jthread([&t](std::stop_token stop) { t.Run(stop); });
  }
  t.wake.notify_one();
  return done.task();
}

}  // namespace pv::sdk
