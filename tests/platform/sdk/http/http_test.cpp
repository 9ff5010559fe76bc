/*
 * Exercises the HTTP layer from the address check up to the awaitable client. PerformHttp() blocks
 * and reports its outcome in the returned HttpResponse, while HttpClient::Send() gives a task that
 * the tests complete by running engine frames. Requests that should get through go to a
 * LocalHttpServer inside the test process, whose handler picks the answer or leaves the client
 * hanging. Two tests look at how libcurl is loaded at run time.
 */
#include "platform/sdk/http/http.h"

#include <dlfcn.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <thread>

#include "local_http_server.h"
#include "common/test_engine.h"
#include "platform/sdk/http/curl_library.h"

namespace pv::sdk {
namespace {

using testing::LocalHttpServer;

// In this table plain http passes only for localhost, [::1] and full 127.x.y.z addresses, while
// https takes any host and the scheme's case does not matter. A space or a backslash in the
// address refuses it, whatever the scheme.
TEST(HttpTest, OnlyHttpsOrLoopbackAddressesAreAllowed) {
  struct Case {
    const char* url;
    bool allowed;
  } cases[] = {
      {"https://collector.example/events", true},
      {"HTTPS://Collector.Example/events", true},
      {"http://127.0.0.1:8080/events", true},
      {"http://127.5.4.3/x", true},
      {"http://localhost:99/x", true},
      {"http://[::1]:99/x", true},
      {"http://collector.example/events", false},
      {"http://127.0.0.1.evil.example/x", false},
      // Host names that merely look like loopback addresses: libcurl resolves them.
      {"http://127.0.0./x", false},
      {"http://127.0..1/x", false},
      {"http://127.1.1.99999999999/x", false},
      {"http://127.0.0.1\\@evil.example/x", false},
      {"https://collector.example/ev ents", false},
      {"http://user@10.0.0.1/x", false},
      {"ftp://127.0.0.1/x", false},
      {"file:///etc/passwd", false},
      {"127.0.0.1/events", false},
      {"", false},
  };
  for (const Case& c : cases) EXPECT_EQ(IsAllowedUrl(c.url), c.allowed) << c.url;
}

TEST(HttpTest, PerformReturnsStatusReasonAndBodyAndSendsThePostBody) {
  // The "echo:" prefix proves that the body made the round trip: it reached the handler and came
  // back in the answer.
  LocalHttpServer server([](const LocalHttpServer::Request& request) -> LocalHttpServer::Answer {
    if (request.path == "/missing") return {404, "Not Found", "{}"};
    return {200, "OK", "echo:" + request.body};
  });
  HttpResponse ok = PerformHttp({.method = "POST", .url = server.Url("/events"), .body = R"({"a":1})"});
  EXPECT_EQ(ok.status, 200);
  EXPECT_TRUE(ok.ok());
  EXPECT_EQ(ok.body, R"(echo:{"a":1})");
  EXPECT_EQ(server.requests().at(0).method, "POST");

  // A 404 is still an answer: status and reason arrive as sent, and only ok() turns false. Status
  // zero is kept for requests that got no answer.
  HttpResponse missing = PerformHttp({.url = server.Url("/missing")});
  EXPECT_EQ(missing.status, 404);
  EXPECT_EQ(missing.statusText, "Not Found");
  EXPECT_FALSE(missing.ok());
}

TEST(HttpTest, NoAnswerComesBackAsStatusZeroWithAReason) {
  LocalHttpServer server([](const LocalHttpServer::Request&) { return LocalHttpServer::Answer{.hang = true}; });
  // The handler never answers, so the 200 ms timeout is what ends this call.
  HttpResponse hung = PerformHttp({.url = server.Url(), .timeout = std::chrono::milliseconds(200)});
  EXPECT_FALSE(hung.answered());
  EXPECT_FALSE(hung.error.empty());

  // Plain http to a host that is not loopback fails the address rule, and the reason is in the
  // error text.
  HttpResponse refused = PerformHttp({.url = "http://example.com/plain"});
  EXPECT_FALSE(refused.answered());
  EXPECT_NE(refused.error.find("not allowed"), std::string::npos);
  EXPECT_TRUE(server.requests().size() == 1);  // the refused address never left the process
}

bool CurlIsMapped() {
  // RTLD_NOLOAD yields a handle only if the library is already in the process, so asking does not
  // load it. A handle that is returned adds a reference, which dlclose() gives back.
  void* handle = dlopen(kCurlLibrary, RTLD_NOW | RTLD_NOLOAD);
  if (handle) dlclose(handle);
  return handle != nullptr;
}

TEST(HttpDeathTest, LibcurlIsLoadedByTheFirstRequestOnly) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");  // a fresh process, whatever earlier tests loaded
  // The exit code tells which step failed: 1 means libcurl was there before any request, 2 that
  // the request failed, 3 that it succeeded without libcurl being mapped.
  EXPECT_EXIT(
      {
        HttpClient idle;  // a client without requests loads nothing either
        if (CurlIsMapped()) std::exit(1);
        LocalHttpServer server([](const LocalHttpServer::Request&) { return LocalHttpServer::Answer{200, "OK", "x"}; });
        if (PerformHttp({.url = server.Url()}).status != 200) std::exit(2);
        std::exit(CurlIsMapped() ? 0 : 3);
      },
      ::testing::ExitedWithCode(0), "");
}

TEST(HttpTest, AMissingLibcurlIsAClearError) {
  CurlApi api{};
  std::string error;
  EXPECT_FALSE(LoadCurl("libcurl-not-installed.so.4", api, error));
  EXPECT_NE(error.find("HTTP is unavailable: cannot load libcurl-not-installed.so.4"), std::string::npos) << error;
}

TEST(HttpTest, ClientEndsItsTaskOnTheMainThread) {
  testing::TestEngine engine;
  LocalHttpServer server([](const LocalHttpServer::Request&) { return LocalHttpServer::Answer{200, "OK", "hello"}; });
  HttpClient client;
  std::thread::id resumedOn;
  std::string body;
  // The coroutine reaches its captures through the lambda object, so `run` has to outlive the
  // task; as a named local it does.
  auto run = [&]() -> Task<void> {
    HttpRequest request{.url = server.Url()};
    Task<HttpResponse> sent = client.Send(std::move(request));
    HttpResponse response = co_await sent;
    resumedOn = std::this_thread::get_id();
    body = response.body;
  };
  Task<void> task = run();
  // The deadline turns a lost answer into a failed assertion instead of an endless loop.
  auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (!task.IsCompleted() && std::chrono::steady_clock::now() < deadline) {
    engine.Frames(1);
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  ASSERT_TRUE(task.IsCompletedSuccessfully());
  EXPECT_EQ(body, "hello");
  EXPECT_EQ(resumedOn, std::this_thread::get_id());
}

// A client that goes with a request in flight aborts it, and the coroutine awaiting it goes with
// the client: it is never resumed later, and nothing of it is left behind.
TEST(HttpTest, ARequestInFlightWhenTheClientGoesIsAbandoned) {
  testing::TestEngine engine;
  LocalHttpServer server([](const LocalHttpServer::Request&) { return LocalHttpServer::Answer{.hang = true}; });
  // The pointer is moved into a coroutine parameter and so lives in the coroutine's frame: `watch`
  // expires only when that frame is destroyed.
  auto held = std::make_shared<int>(0);
  std::weak_ptr<int> watch = held;
  bool resumed = false;
  auto run = [](HttpClient& client, std::string url, std::shared_ptr<int>, bool& resumed) -> Task<void> {
    Task<HttpResponse> sent = client.Send({.url = std::move(url)});
    co_await sent;
    resumed = true;
  };
  {
    // The inner block ends the client's life at a chosen moment: after the server has noted the
    // request, so that it is truly in flight.
    HttpClient client;
    run(client, server.Url(), std::move(held), resumed);
    while (server.requests().empty()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  EXPECT_TRUE(watch.expired());
  // Two more frames give a late resumption the chance to show itself.
  engine.Frames(2);
  EXPECT_FALSE(resumed);
}

}  // namespace
}  // namespace pv::sdk
