// HTTP in the browser: each request goes to the page's fetch (emscripten's fetch API), whose
// callbacks run on the main thread's event loop between frames. No request blocks.
#include <emscripten/fetch.h>

#include <cstring>
#include <unordered_set>

#include "platform/sdk/http/http.h"
#include "platform/tasks/completion_source.h"

namespace pv::sdk {

namespace {

constexpr const char* kRefused = "the address is not allowed (https only, or http to a loopback address)";

}  // namespace

HttpResponse PerformHttp(const HttpRequest&, std::stop_token) {
  return {.error = "blocking HTTP requests are not available in the browser (HttpClient sends them)"};
}

// The requests in flight, each with what its callbacks need. Closing a fetch aborts it.
struct HttpClient::Transport {
  struct Pending {
    Transport* owner;
    TaskCompletionSource<HttpResponse> done;
    HttpRequest request;                 // owns the strings the fetch points into
    std::vector<const char*> headerList;  // name, value, ..., nullptr
    std::vector<std::string> headerParts;
  };

  ~Transport() {
    for (emscripten_fetch_t* fetch : inFlight) {
      delete static_cast<Pending*>(fetch->userData);  // its task ends abandoned
      emscripten_fetch_close(fetch);
    }
  }

  static void Finish(emscripten_fetch_t* fetch) {
    auto* pending = static_cast<Pending*>(fetch->userData);
    HttpResponse response;
    response.status = fetch->status;
    // Both callbacks come here, and emscripten calls onerror for a 404 as well, so the status
    // decides: a non-zero one is treated as an answer with its body, and 0 means none arrived.
    if (fetch->status != 0) {
      // HTTP/2 has no reason phrase, so the text can be empty; a 404 then reads "HTTP 404".
      response.statusText = fetch->statusText[0] ? fetch->statusText : "HTTP " + std::to_string(fetch->status);
      response.body.assign(fetch->data, std::size_t(fetch->numBytes));
    } else {
      response.error = "no answer (the network, the server or its cross-origin rules refused the request)";
    }
    // Closing frees the fetch and its data, so the response is copied out beforehand. After
    // SetResult only `pending` is touched, not the owner.
    pending->owner->inFlight.erase(fetch);
    emscripten_fetch_close(fetch);
    pending->done.SetResult(std::move(response));
    delete pending;
  }

  std::unordered_set<emscripten_fetch_t*> inFlight;
};

HttpClient::HttpClient() : transport_(std::make_unique<Transport>()) {}

HttpClient::~HttpClient() = default;

Task<HttpResponse> HttpClient::Send(HttpRequest request) {
  TaskCompletionSource<HttpResponse> done;
  Task<HttpResponse> task = done.task();
  if (!IsAllowedUrl(request.url)) {
    done.SetResult(HttpResponse{.error = kRefused});
    return task;
  }
  // Moves the request to the heap, where its strings stay put until Finish deletes them; `r` must
  // refer to this copy, since `request` is now moved from.
  auto* pending = new Transport::Pending{transport_.get(), std::move(done), std::move(request), {}, {}};
  const HttpRequest& r = pending->request;
  for (const std::string& header : r.headers) {
    // "Accept: text/html" has its colon at 6 and its value at 8, giving "Accept" and "text/html".
    // A line without a colon is skipped; "X-Empty:" gets an empty value.
    std::size_t colon = header.find(':');
    if (colon == std::string::npos) continue;
    std::size_t value = header.find_first_not_of(' ', colon + 1);
    pending->headerParts.push_back(header.substr(0, colon));
    pending->headerParts.push_back(value == std::string::npos ? "" : header.substr(value));
  }
  // Pointers are taken only once headerParts has stopped growing: a reallocation would move the
  // strings and leave earlier pointers dangling.
  for (const std::string& part : pending->headerParts) pending->headerList.push_back(part.c_str());
  pending->headerList.push_back(nullptr);

  emscripten_fetch_attr_t attr;
  emscripten_fetch_attr_init(&attr);
  // The init call zeroed the struct, so copying at most size - 1 characters leaves a terminator.
  std::strncpy(attr.requestMethod, r.method.c_str(), sizeof(attr.requestMethod) - 1);
  attr.attributes = EMSCRIPTEN_FETCH_LOAD_TO_MEMORY;
  attr.timeoutMSecs = unsigned(r.timeout.count());
  attr.requestHeaders = pending->headerList.data();
  // Only a POST carries its body; for other methods it is ignored.
  if (r.method == "POST") {
    attr.requestData = r.body.data();
    attr.requestDataSize = r.body.size();
  }
  attr.userData = pending;
  attr.onsuccess = &Transport::Finish;
  attr.onerror = &Transport::Finish;
  transport_->inFlight.insert(emscripten_fetch(&attr, r.url.c_str()));
  return task;
}

}  // namespace pv::sdk
