/*
 * Looks up the player's country through a local HTTP server and checks what the manager reports
 * before, after a good answer and after several bad ones. The manager hands out one handler, the
 * handler's task makes the request, and the manager's country values follow from its result. A
 * failed lookup is an ordinary outcome: the task still completes, with a null result and an info
 * line in the log.
 */
#include "services/analytics/geolocation_manager.h"

#include <gtest/gtest.h>

#include <thread>

#include "common/test_engine.h"
#include "platform/engine/log.h"
#include "platform/sdk/http/local_http_server.h"

namespace palvex {
namespace {

using pv::testing::LocalHttpServer;

TEST(GeolocationManagerTest, BeforeAnyLookupTheCountryIsUnknown) {
  pv::testing::TestEngine engine;
  GeolocationSettings settings;
  GeolocationManager manager(settings);
  EXPECT_EQ(manager.Country(), "n/a");
  EXPECT_EQ(manager.CountryCode(), "");
}

TEST(GeolocationManagerTest, TheAnswerIsReadOnceAndOnlyAGoodOneCounts) {
  // The two codes differ on failure: the manager's is empty, while the handler's reads "n/a".
  struct Case {
    const char* what;
    LocalHttpServer::Answer answer;
    std::string country;
    std::string countryCode;
    std::string handlerCode;
  } cases[] = {
      {"200 with JSON", {200, "OK", R"({"country":"Germany","countryCode":"DE","city":"Bonn"})"}, "Germany", "DE", "DE"},
      {"not 200", {404, "Not Found", R"({"country":"Germany","countryCode":"DE"})"}, "n/a", "", "n/a"},
      {"not JSON", {200, "OK", "<html>busy</html>"}, "n/a", "", "n/a"},
      {"JSON of another shape", {200, "OK", R"(["Germany"])"}, "n/a", "", "n/a"},
      {"hangs", {.hang = true}, "n/a", "", "n/a"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    pv::testing::TestEngine engine;
    pv::LogCapture logs;
    LocalHttpServer server([&](const LocalHttpServer::Request&) { return c.answer; });
    GeolocationSettings settings;
    settings.url = server.Url("/json");
    // Ends the hanging case long before the ten-second limit of the loop below.
    settings.timeoutMs = 300;
    GeolocationManager manager(settings);
    auto handler = manager.GetIpGeoData();
    EXPECT_EQ(manager.GetIpGeoData(), handler);  // one request per run
    pv::Task<std::shared_ptr<const IGeoData>> result = handler->RequestGeoDataAsync();
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    // Frames let the task finish on this thread, and the short sleep gives the server and the
    // timeout real time to pass.
    while (!result.IsCompleted() && std::chrono::steady_clock::now() < deadline) {
      engine.Frames(1);
      std::this_thread::sleep_for(std::chrono::milliseconds(3));
    }
    ASSERT_TRUE(result.IsCompletedSuccessfully());
    EXPECT_EQ(result.Result() != nullptr, c.country != "n/a");
    EXPECT_EQ(manager.Country(), c.country);
    EXPECT_EQ(manager.CountryCode(), c.countryCode);
    EXPECT_EQ(handler->CountryCode(), c.handlerCode);
    EXPECT_EQ(logs.Count(pv::LogLevel::Info, "GeolocationManager:"), c.country == "n/a" ? 1 : 0);
    EXPECT_EQ(logs.Count(pv::LogLevel::Error), 0);
    // Fetching the handler twice and requesting through it caused a single HTTP request.
    EXPECT_EQ(server.requests().size(), 1u);
  }
}

}  // namespace
}  // namespace palvex
