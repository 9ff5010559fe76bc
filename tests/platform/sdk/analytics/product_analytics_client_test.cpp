#include "platform/sdk/analytics/product_analytics_client.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <set>
#include <thread>

#include "common/test_engine.h"
#include "platform/engine/log.h"
#include "platform/tasks/scheduler.h"
#include "stand_in_collector.h"

namespace pv::sdk {
namespace {

using testing::LocalHttpServer;
using testing::StandInCollector;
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
std::vector<nlohmann::json> Received(LocalHttpServer& server) {
  std::vector<nlohmann::json> events;
  for (auto& request : server.requests()) {
    nlohmann::json body = nlohmann::json::parse(request.body, nullptr, false);
    if (body.is_object()) {
      for (auto& event : body["events"]) events.push_back(event);
    }
  }
  return events;
}

std::vector<std::string> Names(const std::vector<nlohmann::json>& events) {
  std::vector<std::string> names;
  for (auto& event : events) names.push_back(event["event"]);
  return names;
}

// The names of the events a queue file still holds.
std::vector<std::string> QueuedNames(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::deque<QueuedEvent> events;
  EXPECT_TRUE(ParseEventQueue(text, events));
  std::vector<std::string> names;
  for (const QueuedEvent& event : events) names.push_back(event.name);
  return names;
}

class ProductAnalyticsClientTest : public ::testing::Test {
 protected:
  ProductAnalyticsClientTest() { tasks::Attach(t.engine()); }
  // Runs frames, giving the HTTP worker time to answer, until `done` or the limit.
  bool RunUntil(const std::function<bool()>& done, std::chrono::milliseconds limit = 5s) {
    auto end = std::chrono::steady_clock::now() + limit;
    while (!done()) {
      if (std::chrono::steady_clock::now() > end) return false;
      t.Frames();
      std::this_thread::sleep_for(1ms);
    }
    return true;
  }
  std::unique_ptr<ProductAnalyticsClient> Client(const std::string& url, const ProductAnalyticsSettings& settings = FastSettings()) {
    auto client = std::make_unique<ProductAnalyticsClient>(t.engine(), settings, folder.path());
    client->Initialize(url, "key-1");
    return client;
  }

  testing::TestEngine t;
  testing::TempDir folder;
  LogCapture logs;
};

TEST_F(ProductAnalyticsClientTest, PostsBatchesInOrderWithKeyAndUniqueInsertIds) {
  LocalHttpServer server([](const LocalHttpServer::Request&) { return LocalHttpServer::Answer{}; });
  auto client = Client(server.Url());
  for (int i = 0; i < 25; ++i) client->LogEvent("e" + std::to_string(i), {{"n", i}, {"s", std::string("x")}});
  ASSERT_TRUE(RunUntil([&] { return client->idle(); }));

  auto requests = server.requests();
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
  EXPECT_EQ(ids.size(), 25u);
  EXPECT_EQ(client->sentCount(), 25u);
  EXPECT_TRUE(client->WasDelivered("e24"));
  EXPECT_TRUE(QueuedNames(client->queueFile()).empty());
}

// The collector is down (500, or no answer at all) for the first attempts: the same batch comes
// again after 1x, 2x and 4x the first back-off, with the same insert ids, and nothing is lost.
TEST_F(ProductAnalyticsClientTest, RetriesWithDoublingBackOffWhileTheCollectorIsDown) {
  for (bool hang : {false, true}) {
    SCOPED_TRACE(hang ? "no answer" : "500");
    std::vector<std::chrono::steady_clock::time_point> attempts;
    LocalHttpServer server([&](const LocalHttpServer::Request&) {
      attempts.push_back(std::chrono::steady_clock::now());
      if (attempts.size() <= 3) {
        return hang ? LocalHttpServer::Answer{.hang = true} : LocalHttpServer::Answer{500, "Internal Server Error", "{}"};
      }
      return LocalHttpServer::Answer{};
    });
    testing::TempDir dir;
    ProductAnalyticsSettings settings = FastSettings();
    // Long enough that the answered fourth attempt never times out on a loaded machine.
    settings.requestTimeoutMs = 400;
    ProductAnalyticsClient client(t.engine(), settings, dir.path());
    client.Initialize(server.Url(), "key");
    for (int i = 0; i < 5; ++i) client.LogEvent("e" + std::to_string(i), {});
    ASSERT_TRUE(RunUntil([&] { return client.idle(); }, 10s));

    ASSERT_EQ(attempts.size(), 4u);
    // A hung attempt ends at its timeout, which runs from when the client sent the request: a
    // little before the collector noted it, hence the allowance. The back-off starts then.
    auto done = hang ? 400ms - 30ms : 0ms;
    EXPECT_GE(attempts[1] - attempts[0], done + 50ms);
    EXPECT_GE(attempts[2] - attempts[1], done + 100ms);
    EXPECT_GE(attempts[3] - attempts[2], done + 200ms);
    auto requests = server.requests();
    EXPECT_EQ(nlohmann::json::parse(requests[0].body)["events"], nlohmann::json::parse(requests[3].body)["events"]);
    EXPECT_EQ(client.sentCount(), 5u);
    EXPECT_EQ(client.failedAttempts(), 3u);
  }
  EXPECT_GE(logs.Count(LogLevel::Warning, "did not take a batch"), 6);
}

// A hanging collector holds its request, not the queue: what is logged meanwhile is in the file at
// the end of its frame, and a pause writes at once.
TEST_F(ProductAnalyticsClientTest, AnEventIsInTheQueueFileByTheEndOfItsFrameWhateverTheCollectorDoes) {
  StandInCollector collector;
  collector.SetMode(StandInCollector::Mode::Hang);
  ProductAnalyticsSettings settings = FastSettings();
  settings.requestTimeoutMs = 60000;
  auto client = Client(collector.Url(), settings);
  client->LogEvent("first", {});
  t.Frames();
  ASSERT_TRUE(RunUntil([&] { return collector.requests() == 1; }));
  for (const char* name : {"second", "third"}) {
    client->LogEvent(name, {});
    t.Frames();
    EXPECT_EQ(QueuedNames(client->queueFile()).back(), name);
  }
  client->LogEvent("before the pause", {});
  t->RaisePause(true);
  EXPECT_EQ(QueuedNames(client->queueFile()).back(), "before the pause");
  client->LogEvent("at the end", {});
  client.reset();  // the hung request is abandoned; everything stays queued
  EXPECT_EQ(QueuedNames(folder.path() / "product_analytics_queue.jsonl"),
            (std::vector<std::string>{"first", "second", "third", "before the pause", "at the end"}));
}

// A batch the collector stored but whose answer was lost comes again with the same insert ids,
// also from the next run, and the collector keeps one copy of each event.
TEST_F(ProductAnalyticsClientTest, AStoredBatchWhoseAnswerWasLostIsStoredOnce) {
  StandInCollector collector;
  for (auto mode : {StandInCollector::Mode::StoreThenFail, StandInCollector::Mode::StoreThenHang}) {
    bool hang = mode == StandInCollector::Mode::StoreThenHang;
    collector.SetMode(mode);
    int before = collector.requests();
    auto client = Client(collector.Url());
    for (int i = 0; i < 5; ++i) client->LogEvent("e" + std::to_string(i) + (hang ? "h" : "f"), {});
    // Answered with a failure: tried again; hung: the run ends while it waits.
    ASSERT_TRUE(RunUntil([&] { return collector.requests() >= before + (hang ? 1 : 2); }));
    if (hang) client.reset();
    collector.SetMode(StandInCollector::Mode::Up);
    if (!client) client = Client(collector.Url());
    ASSERT_TRUE(RunUntil([&] { return client->idle(); }));
  }
  EXPECT_GE(collector.copiesDropped(), 10);
  EXPECT_EQ(Names(collector.stored()),
            (std::vector<std::string>{"e0f", "e1f", "e2f", "e3f", "e4f", "e0h", "e1h", "e2h", "e3h", "e4h"}));
}

TEST_F(ProductAnalyticsClientTest, EventsLoggedBeforeInitializeWaitForTheAddress) {
  StandInCollector collector;
  ProductAnalyticsClient client(t.engine(), FastSettings(), folder.path());
  client.LogEvent("early", {});
  t.Frames(3);
  client.Initialize(collector.Url(), "key");
  ASSERT_TRUE(RunUntil([&] { return client.idle(); }));
  EXPECT_EQ(Names(collector.stored()), std::vector<std::string>{"early"});
}

TEST_F(ProductAnalyticsClientTest, AFixedInsertIdIsUsedForItsEventNameOnly) {
  StandInCollector collector;
  auto client = Client(collector.Url());
  client->SetInsertId("install", "00000000-0000-4000-8000-00000000abcd");
  client->LogEvent("install", {});
  client->LogEvent("other", {});
  client->LogEvent("install", {});
  EXPECT_FALSE(client->WasDelivered("install"));
  ASSERT_TRUE(RunUntil([&] { return client->idle(); }));
  EXPECT_TRUE(client->WasDelivered("install"));
  EXPECT_EQ(Names(collector.stored()), (std::vector<std::string>{"install", "other"}));
  EXPECT_EQ(collector.stored()[0]["insert_id"], "00000000-0000-4000-8000-00000000abcd");
}

TEST_F(ProductAnalyticsClientTest, UnsentEventsSurviveARestart) {
  StandInCollector collector;
  collector.SetMode(StandInCollector::Mode::Down);
  {
    auto client = Client(collector.Url());
    for (int i = 0; i < 15; ++i) client->LogEvent("e" + std::to_string(i), {});
    ASSERT_TRUE(RunUntil([&] { return collector.requests() > 0; }));
  }
  collector.SetMode(StandInCollector::Mode::Up);
  auto client = Client(collector.Url());
  client->LogEvent("after", {});
  ASSERT_TRUE(RunUntil([&] { return client->idle(); }));
  auto names = Names(collector.stored());
  ASSERT_EQ(names.size(), 16u);
  EXPECT_EQ(names.front(), "e0");
  EXPECT_EQ(names[14], "e14");
  EXPECT_EQ(names.back(), "after");
}

// A write that fails (a full disk; here the file's place is taken by a folder) is logged once and
// tried again each frame; the events wait in memory, within the queue's cap, and go out once written.
TEST_F(ProductAnalyticsClientTest, AQueueWriteThatFailsIsLoggedAndTriedAgain) {
  StandInCollector collector;
  collector.SetMode(StandInCollector::Mode::Down);
  ProductAnalyticsSettings settings = FastSettings();
  settings.retryStartMs = settings.retryMaxMs = 100;
  settings.maxQueuedEvents = 3;
  auto client = Client(collector.Url(), settings);
  std::filesystem::path file = client->queueFile();
  std::filesystem::remove(file);
  std::filesystem::create_directory(file);
  for (int i = 0; i < 4; ++i) {
    client->LogEvent("e" + std::to_string(i), {});
    t.Frames(3);
  }
  EXPECT_EQ(logs.Count(LogLevel::Error, "cannot open the event queue file"), 1);
  EXPECT_EQ(collector.requests(), 0) << "nothing goes out before it is on disk";
  EXPECT_EQ(client->droppedCount(), 1u);
  std::filesystem::remove(file);
  collector.SetMode(StandInCollector::Mode::Up);
  ASSERT_TRUE(RunUntil([&] { return client->idle(); }));
  EXPECT_EQ(Names(collector.stored()), (std::vector<std::string>{"e1", "e2", "e3"}));
  EXPECT_EQ(logs.Count(LogLevel::Info, "written again"), 1);
}

TEST_F(ProductAnalyticsClientTest, ACorruptQueueFileIsKeptAsideAndAFreshQueueStarts) {
  std::filesystem::create_directories(folder.path());
  {
    std::ofstream out(folder.path() / "product_analytics_queue.jsonl");
    out << R"({"event":"old","insert_id":"1","time":1,"params":{}})" << "\nnot json at all\n";
  }
  StandInCollector collector;
  auto client = Client(collector.Url());
  client->LogEvent("new", {});
  ASSERT_TRUE(RunUntil([&] { return client->idle(); }));
  EXPECT_EQ(Names(collector.stored()), std::vector<std::string>{"new"});
  EXPECT_TRUE(std::filesystem::exists(folder.path() / "product_analytics_queue.jsonl.corrupt"));
  EXPECT_EQ(logs.Count(LogLevel::Error), 1);
  EXPECT_EQ(logs.Count(LogLevel::Error, "kept as 'product_analytics_queue.jsonl.corrupt'"), 1);
}

TEST(EventQueueTest, ParsingKeepsWhatIsLeftAndRefusesWhatDoesNotFit) {
  const std::string a = R"({"event":"a","insert_id":"1"})", b = R"({"event":"b","insert_id":"2"})";
  struct Case {
    std::string text;
    std::optional<std::vector<std::string>> names;
  } cases[] = {
      {"", std::vector<std::string>{}},
      {a + "\n" + b + "\n" + R"({"removed":1})" + "\n", std::vector<std::string>{"b"}},
      {a + "\n" + b.substr(0, 9), std::vector<std::string>{"a"}},  // a torn last line
      {a + "\n" + R"({"removed":2})" + "\n", std::nullopt},
      {a + "\n" + R"({"removed":-1})" + "\n", std::nullopt},
      {R"({"event":1,"insert_id":"1"})" "\n", std::nullopt},
      {"[1]\n", std::nullopt},
      {"\n", std::nullopt},
  };
  for (const Case& c : cases) {
    std::deque<QueuedEvent> events;
    ASSERT_EQ(ParseEventQueue(c.text, events), c.names.has_value()) << c.text;
    if (!c.names) continue;
    std::vector<std::string> names;
    for (auto& event : events) names.push_back(event.name);
    EXPECT_EQ(names, *c.names) << c.text;
  }
}

TEST_F(ProductAnalyticsClientTest, AFullQueueDropsTheOldestEventsAndSaysHowMany) {
  StandInCollector collector;
  collector.SetMode(StandInCollector::Mode::Down);
  ProductAnalyticsSettings settings = FastSettings();
  settings.maxQueuedEvents = 10;
  settings.retryStartMs = 100000;  // stays down for the test's duration once it failed
  auto client = Client(collector.Url(), settings);
  client->LogEvent("first", {});
  ASSERT_TRUE(RunUntil([&] { return client->failedAttempts() == 1; }));
  for (int i = 0; i < 24; ++i) client->LogEvent("e" + std::to_string(i), {});
  t.Frames();
  EXPECT_EQ(client->droppedCount(), 15u);
  EXPECT_GE(logs.Count(LogLevel::Warning, "dropped the"), 1);
  // What is left is the newest ten, also for the next run.
  std::vector<std::string> left = QueuedNames(client->queueFile());
  ASSERT_EQ(left.size(), 10u);
  EXPECT_EQ(left.front(), "e14");
  EXPECT_EQ(left.back(), "e23");
}

TEST_F(ProductAnalyticsClientTest, WithoutACollectorOnlyTheLogIsKept) {
  ProductAnalyticsClient client(t.engine(), FastSettings(), folder.path());
  client.SetLoggingEnabled(true);
  client.SetTrackingSessionEvents(true);
  client.Initialize("", "key");
  client.LogEvent("e", {{"n", 1}});
  t.Frames();
  EXPECT_TRUE(client.idle());
  EXPECT_TRUE(client.WasDelivered("e"));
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
