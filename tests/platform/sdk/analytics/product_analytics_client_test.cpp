/*
 * The analytics client is run against a local HTTP server whose handler decides whether a batch is
 * accepted, refused or left hanging. Events pass from LogEvent into a queue that is also kept on
 * disk, and go out in batches from the background. The tests therefore wait for a condition before
 * they look at the server's requests, the counters or the files. Starting a second client on the
 * same folder stands for a restart of the game.
 */
#include "platform/sdk/analytics/product_analytics_client.h"

#include <gtest/gtest.h>

#include <fstream>
#include <set>

#include "../http/local_http_server.h"
#include "common/test_engine.h"
#include "platform/engine/log.h"

namespace pv::sdk {
namespace {

using testing::LocalHttpServer;
using namespace std::chrono_literals;

// Small values keep the tests quick while the steps stay apart: waits double from 50 ms up to a
// limit of 400 ms, and a request is given up after 300 ms.
ProductAnalyticsSettings FastSettings() {
  ProductAnalyticsSettings settings;
  settings.batchSize = 10;
  settings.sendIntervalMs = 10;
  settings.retryStartMs = 50;
  settings.retryMaxMs = 400;
  settings.requestTimeoutMs = 300;
  return settings;
}

// Every event the collector took, in the order it took them.
std::vector<nlohmann::json> Received(LocalHttpServer& server, bool okOnly = true) {
  std::vector<nlohmann::json> events;
  for (auto& request : server.requests()) {
    // With exceptions switched off, a malformed body parses to a discarded value. That is no
    // object, so the next line skips it.
    nlohmann::json body = nlohmann::json::parse(request.body, nullptr, false);
    if (!body.is_object() || (okOnly && body.value("rejected", false))) continue;
    for (auto& event : body["events"]) events.push_back(event);
  }
  return events;
}

class ProductAnalyticsClientTest : public ::testing::Test {
 protected:
  testing::TempDir folder;
  LogCapture logs;
};

TEST_F(ProductAnalyticsClientTest, PostsBatchesInOrderWithKeyAndUniqueInsertIds) {
  LocalHttpServer server([](const LocalHttpServer::Request&) { return LocalHttpServer::Answer{}; });
  ProductAnalyticsClient client(FastSettings(), folder.path());
  client.Initialize(server.Url(), "key-1");
  for (int i = 0; i < 25; ++i) client.LogEvent("e" + std::to_string(i), {{"n", i}, {"s", std::string("x")}});
  ASSERT_TRUE(client.WaitUntilSent(5s));

  auto requests = server.requests();
  // Batches hold at most 10 events, so 25 need three. There may be more, since the 10 ms send
  // interval can cut a batch short.
  ASSERT_GE(requests.size(), 3u);
  EXPECT_EQ(requests[0].method, "POST");
  EXPECT_EQ(requests[0].path, "/events");
  EXPECT_EQ(nlohmann::json::parse(requests[0].body)["api_key"], "key-1");
  auto events = Received(server);
  ASSERT_EQ(events.size(), 25u);
  std::set<std::string> ids;
  for (int i = 0; i < 25; ++i) {
    EXPECT_EQ(events[i]["event"], "e" + std::to_string(i));
    EXPECT_EQ(events[i]["params"]["n"], i);
    ids.insert(events[i]["insert_id"].get<std::string>());
  }
  // A set drops duplicates, so 25 entries mean that no id was used twice.
  EXPECT_EQ(ids.size(), 25u);
  EXPECT_EQ(client.sentCount(), 25u);
}

// The collector is down (500, or no answer at all) for the first attempts: the same batch comes
// again after 1x, 2x and 4x the first back-off, with the same insert ids, and nothing is lost.
TEST_F(ProductAnalyticsClientTest, RetriesWithDoublingBackOffWhileTheCollectorIsDown) {
  for (bool hang : {false, true}) {
    SCOPED_TRACE(hang ? "no answer" : "500");
    // Declared before the server, so it outlives the handler that writes to it.
    std::vector<std::chrono::steady_clock::time_point> attempts;
    LocalHttpServer server([&](const LocalHttpServer::Request&) {
      attempts.push_back(std::chrono::steady_clock::now());
      if (attempts.size() <= 3) {
        return hang ? LocalHttpServer::Answer{.hang = true} : LocalHttpServer::Answer{500, "Internal Server Error", "{}"};
      }
      return LocalHttpServer::Answer{};
    });
    // A folder for each round keeps the first round's queue file out of the second.
    testing::TempDir dir;
    ProductAnalyticsSettings settings = FastSettings();
    // Long enough that the answered fourth attempt never times out on a loaded machine.
    settings.requestTimeoutMs = 400;
    ProductAnalyticsClient client(settings, dir.path());
    client.Initialize(server.Url(), "key");
    for (int i = 0; i < 5; ++i) client.LogEvent("e" + std::to_string(i), {});
    ASSERT_TRUE(client.WaitUntilSent(10s));

    ASSERT_EQ(attempts.size(), 4u);
    auto done = hang ? 400ms : 0ms;  // a hung attempt ends at its timeout; the back-off starts then
    // When the server hangs, the gaps are at least 450, 500 and 600 ms; with a 500 answer they are
    // 50, 100 and 200 ms. Only lower limits are checked, because a busy machine may be late but
    // never early.
    EXPECT_GE(attempts[1] - attempts[0], done + 50ms);
    EXPECT_GE(attempts[2] - attempts[1], done + 100ms);
    EXPECT_GE(attempts[3] - attempts[2], done + 200ms);
    auto requests = server.requests();
    // Comparing the whole events covers the insert ids, by which a collector can recognise a batch
    // it already has.
    EXPECT_EQ(nlohmann::json::parse(requests[0].body)["events"], nlohmann::json::parse(requests[3].body)["events"]);
    EXPECT_EQ(client.sentCount(), 5u);
    EXPECT_EQ(client.failedAttempts(), 3u);
  }
  // Three refused attempts in each of the two rounds give six warnings.
  EXPECT_GE(logs.Count(LogLevel::Warning, "did not take a batch"), 6);
}

TEST_F(ProductAnalyticsClientTest, UnsentEventsSurviveARestart) {
  LocalHttpServer server([](const LocalHttpServer::Request&) { return LocalHttpServer::Answer{503, "Unavailable"}; });
  {
    // This client is destroyed while the server still refuses everything, so its 15 events can
    // reach the next client only through the folder. The loop waits for a first request, so that
    // one batch has already been tried by then.
    ProductAnalyticsClient client(FastSettings(), folder.path());
    client.Initialize(server.Url(), "key");
    for (int i = 0; i < 15; ++i) client.LogEvent("e" + std::to_string(i), {});
    while (server.requests().empty()) std::this_thread::sleep_for(5ms);
  }
  server.SetHandler([](const LocalHttpServer::Request&) { return LocalHttpServer::Answer{}; });
  // Requests from here on belong to the second client. The refused ones before it hold the same
  // events and would be counted twice.
  std::size_t before = server.requests().size();
  ProductAnalyticsClient client(FastSettings(), folder.path());
  client.Initialize(server.Url(), "key");
  client.LogEvent("after", {});
  ASSERT_TRUE(client.WaitUntilSent(5s));
  std::vector<std::string> names;
  auto requests = server.requests();
  for (std::size_t i = before; i < requests.size(); ++i) {
    nlohmann::json body = nlohmann::json::parse(requests[i].body);
    for (auto& event : body["events"]) names.push_back(event["event"]);
  }
  ASSERT_EQ(names.size(), 16u);
  // Stored events go out ahead of new ones: e0 to e14 fill places 0 to 14 and "after" comes last.
  EXPECT_EQ(names.front(), "e0");
  EXPECT_EQ(names[14], "e14");
  EXPECT_EQ(names.back(), "after");
}

TEST_F(ProductAnalyticsClientTest, ACorruptQueueFileIsKeptAsideAndAFreshQueueStarts) {
  std::filesystem::create_directories(folder.path());
  {
    std::ofstream out(folder.path() / "product_analytics_queue.jsonl");
    // The first line is valid and the second is not, which shows what happens to good events in a
    // damaged file.
    out << R"({"event":"old","insert_id":"1","time":1,"params":{}})" << "\nnot json at all\n";
  }
  LocalHttpServer server([](const LocalHttpServer::Request&) { return LocalHttpServer::Answer{}; });
  ProductAnalyticsClient client(FastSettings(), folder.path());
  client.Initialize(server.Url(), "key");
  client.LogEvent("new", {});
  ASSERT_TRUE(client.WaitUntilSent(5s));
  auto events = Received(server);
  // The readable "old" event is not sent either: the file is set aside as a whole and not salvaged
  // line by line.
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0]["event"], "new");
  EXPECT_TRUE(std::filesystem::exists(folder.path() / "product_analytics_queue.jsonl.corrupt"));
  // The two counts together mean that there is a single error and that it names the file kept.
  EXPECT_EQ(logs.Count(LogLevel::Error), 1);
  EXPECT_EQ(logs.Count(LogLevel::Error, "kept as 'product_analytics_queue.jsonl.corrupt'"), 1);
}

TEST_F(ProductAnalyticsClientTest, AFullQueueDropsTheOldestEventsAndSaysHowMany) {
  LocalHttpServer server([](const LocalHttpServer::Request&) { return LocalHttpServer::Answer{500, "Error"}; });
  ProductAnalyticsSettings settings = FastSettings();
  settings.maxQueuedEvents = 10;
  settings.retryStartMs = 100000;  // stays down for the test's duration once it failed
  ProductAnalyticsClient client(settings, folder.path());
  client.Initialize(server.Url(), "key");
  // One event has to fail first. After that the client sits in its long back-off, and the events
  // that follow can only pile up.
  client.LogEvent("first", {});
  while (client.failedAttempts() == 0) std::this_thread::sleep_for(5ms);
  for (int i = 0; i < 24; ++i) client.LogEvent("e" + std::to_string(i), {});
  // Dropping happens in the background, so the counter is polled, with a limit that ends the wait
  // if the number is never reached.
  auto deadline = std::chrono::steady_clock::now() + 10s;
  while (client.droppedCount() < 15 && std::chrono::steady_clock::now() < deadline) std::this_thread::sleep_for(5ms);
  // 1 + 24 = 25 events against room for 10: "first" and e0 to e13 are the 15 that go.
  EXPECT_EQ(client.droppedCount(), 15u);
  EXPECT_FALSE(client.WaitUntilSent(50ms));
  EXPECT_GE(logs.Count(LogLevel::Warning, "dropped the"), 1);

  // What is left is the newest ten, also for the next run.
  std::ifstream in(client.queueFile());
  std::vector<std::string> left;
  std::string line;
  std::size_t removed = 0;
  while (std::getline(in, line)) {
    auto json = nlohmann::json::parse(line);
    // The file is only added to: a "removed" record says how many of the oldest events no longer
    // count. The numbers are summed and that many are cut from the front once the whole file is
    // read.
    if (json.contains("removed")) removed += json["removed"].get<std::size_t>();
    else left.push_back(json["event"]);
  }
  left.erase(left.begin(), left.begin() + std::ptrdiff_t(removed));
  ASSERT_EQ(left.size(), 10u);
  EXPECT_EQ(left.front(), "e14");
  EXPECT_EQ(left.back(), "e23");
}

TEST_F(ProductAnalyticsClientTest, WithoutACollectorOnlyTheLogIsKept) {
  ProductAnalyticsClient client(FastSettings(), folder.path());
  client.SetLoggingEnabled(true);
  // Set before Initialize, so that session_start is already the first line when the event follows.
  client.SetTrackingSessionEvents(true);
  client.Initialize("", "key");
  client.LogEvent("e", {{"n", 1}});
  // With nothing waiting to be sent this returns true. The log has a writer of its own, so it is
  // flushed separately before the file is read.
  ASSERT_TRUE(client.WaitUntilSent(10s));
  client.log().Flush();
  std::ifstream in(client.log().file());
  std::string first, second;
  std::getline(in, first);
  std::getline(in, second);
  EXPECT_EQ(nlohmann::json::parse(first)["event"], "session_start");
  EXPECT_EQ(nlohmann::json::parse(second)["params"], nlohmann::json::parse(R"({"n":1})"));
  EXPECT_FALSE(std::filesystem::exists(client.queueFile()));
}

}  // namespace
}  // namespace pv::sdk
