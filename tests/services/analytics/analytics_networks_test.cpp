#include "services/analytics/analytics_networks.h"

#include <gtest/gtest.h>

#include <fstream>
#include <thread>

#include "common/test_engine.h"
#include "platform/engine/log.h"
#include "platform/engine/scene_object.h"

namespace palvex {
namespace {

// The records of a stand-in's JSON-lines log.
std::vector<nlohmann::ordered_json> ReadLog(pv::sdk::JsonLinesLog& log) {
  // The file is read through a separate stream, so records still held by the log have to be
  // written out first.
  log.Flush();
  std::vector<nlohmann::ordered_json> lines;
  std::ifstream in(log.file());
  for (std::string line; std::getline(in, line);) lines.push_back(nlohmann::ordered_json::parse(line));
  return lines;
}

// Keeps the records of one kind, in log order. The lines are mutable on purpose: operator[] on a
// non-const JSON object inserts null for a missing key, so a record without "kind" simply compares
// unequal.
std::vector<std::string> EventNames(pv::sdk::JsonLinesLog& log, const std::string& kind = "event") {
  std::vector<std::string> names;
  for (auto& line : ReadLog(log)) {
    if (line["kind"] == kind) names.push_back(line["event"]);
  }
  return names;
}

class CloudFixture : public ::testing::Test {
 protected:
  pv::sdk::CloudSdkSettings Settings(pv::sdk::DependencyStatus status) {
    pv::sdk::CloudSdkSettings settings;
    // Short enough that the 60 ms sleep in the readiness test outlasts the check.
    settings.dependencyCheckMs = 30;
    settings.dependencyStatus = status;
    return settings;
  }
  // Runs frames (and lets the SDK's worker run) until `done` or ten seconds passed.
  template <typename F>
  void RunUntil(F done) {
    // Returning does not tell whether the condition was met or the time ran out, so callers check
    // the condition again afterwards.
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!done() && std::chrono::steady_clock::now() < deadline) {
      engine.Frames(1);
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
  }
  pv::testing::TestEngine engine;
  pv::LogCapture logs;
};

TEST_F(CloudFixture, ReadinessArrivesOnTheMainThreadAndCallbacksRunOnceEach) {
  // The service is built on the SDK, so the SDK is declared first and destroyed last.
  pv::sdk::CloudSdk sdk(Settings(pv::sdk::DependencyStatus::Available), engine.dataDir() / "cloud.jsonl");
  CloudService cloud(sdk);
  std::vector<std::string> calls;
  std::thread::id ranOn;
  cloud.AddOnInitialize([&] {
    calls.push_back("before");
    ranOn = std::this_thread::get_id();
  });
  // Registered and removed before readiness, so "removed" must be absent from the final list of
  // calls.
  pv::ConnectionId removed = cloud.AddOnInitialize([&] { calls.push_back("removed"); });
  cloud.RemoveOnInitialize(removed);
  cloud.Initialize();
  EXPECT_TRUE(sdk.crashCollectionEnabled());  // switched on without waiting for the check
  EXPECT_FALSE(cloud.IsCloudInitialized());
  std::this_thread::sleep_for(std::chrono::milliseconds(60));  // the worker has answered by now...
  EXPECT_FALSE(cloud.IsCloudInitialized());                    // ...but nothing changes off the main thread
  RunUntil([&] { return cloud.IsCloudInitialized(); });
  ASSERT_TRUE(cloud.IsCloudInitialized());
  // The test's own thread runs the frames, so equal ids mean the callback ran inside a frame and
  // not on the SDK's worker.
  EXPECT_EQ(ranOn, std::this_thread::get_id());
  // A callback added once the cloud is ready still has to run. The extra frames leave room for a
  // deferred call, and would also expose a second run of "before".
  cloud.AddOnInitialize([&] { calls.push_back("after"); });
  engine.Frames(3);
  EXPECT_EQ(calls, (std::vector<std::string>{"before", "after"}));
}

TEST_F(CloudFixture, UnavailableDependenciesLeaveTheCloudNotReadyWithOneErrorLine) {
  pv::sdk::CloudSdk sdk(Settings(pv::sdk::DependencyStatus::Missing), engine.dataDir() / "cloud.jsonl");
  CloudService cloud(sdk);
  bool called = false;
  cloud.AddOnInitialize([&] { called = true; });
  cloud.Initialize();
  // Readiness never comes here, so the wait ends on the error line instead.
  RunUntil([&] { return logs.Count(pv::LogLevel::Error) > 0; });
  EXPECT_EQ(logs.Count(pv::LogLevel::Error, "cloud SDK dependencies: Missing"), 1);
  EXPECT_FALSE(cloud.IsCloudInitialized());
  EXPECT_FALSE(called);
}

TEST_F(CloudFixture, PrimaryBufferReplaysInOrderAfterReadinessWithTheFirstTimestamps) {
  pv::sdk::CloudSdk sdk(Settings(pv::sdk::DependencyStatus::Available), engine.dataDir() / "cloud.jsonl");
  CloudService cloud(sdk);
  PrimaryAnalyticsNetwork primary(cloud);
  primary.Init();
  cloud.Initialize();
  auto first = MakeParameters({{"event_timestamp", std::int64_t(111)}, {"n", 1}});
  // No frame has run since Initialize, so the cloud cannot be ready yet and all three events go to
  // the buffer.
  primary.Track("one", first);
  primary.Track("two", MakeParameters({{"event_timestamp", std::int64_t(222)}}));
  primary.Track("three", nullptr);
  EXPECT_EQ(primary.buffer().Buffer().size(), 3u);
  EXPECT_EQ(primary.buffer().Buffer()[0].Parameters, first);  // the map itself, unconverted
  // The test never asks for a replay; becoming ready has to trigger it. "four" is tracked
  // afterwards and goes straight out, which puts it last in the log.
  RunUntil([&] { return cloud.IsCloudInitialized(); });
  primary.Track("four", nullptr);

  auto lines = ReadLog(sdk.log());
  // Three replayed events and one direct one: a fifth line would mean that something was sent
  // twice.
  ASSERT_EQ(lines.size(), 4u);
  EXPECT_EQ(lines[0]["event"], "one");
  EXPECT_EQ(lines[0]["params"]["event_timestamp"], 111);
  EXPECT_EQ(lines[1]["event"], "two");
  EXPECT_EQ(lines[1]["params"]["event_timestamp"], 222);
  EXPECT_EQ(lines[2]["event"], "three");
  EXPECT_EQ(lines[3]["event"], "four");
  EXPECT_TRUE(primary.buffer().Buffer().empty());
}

TEST_F(CloudFixture, PrimaryLeavesOutNullsAndKindsTheCloudDoesNotKnow) {
  pv::sdk::CloudSdk sdk(Settings(pv::sdk::DependencyStatus::Available), engine.dataDir() / "cloud.jsonl");
  CloudService cloud(sdk);
  PrimaryAnalyticsNetwork primary(cloud);
  cloud.Initialize();
  RunUntil([&] { return cloud.IsCloudInitialized(); });
  // Seven entries go in and five come out: the null and the bool are dropped. 1 << 40 is
  // 1099511627776, too large for 32 bits, so it also shows that 64-bit values are not narrowed.
  // 0.5 and 2.25 are exact in binary and print without rounding noise.
  primary.Track("e", MakeParameters({{"text", std::string("a")},
                                     {"null", std::monostate{}},
                                     {"i32", std::int32_t(-3)},
                                     {"flag", true},
                                     {"i64", std::int64_t(1) << 40},
                                     {"f", 0.5f},
                                     {"d", 2.25}}));
  auto lines = ReadLog(sdk.log());
  ASSERT_EQ(lines.size(), 1u);
  // The ordered JSON type keeps insertion order, so comparing the text checks the order of the
  // parameters as well.
  EXPECT_EQ(lines[0]["params"].dump(), R"({"text":"a","i32":-3,"i64":1099511627776,"f":0.5,"d":2.25})");
}

TEST_F(CloudFixture, SocialBuffersUntilInitialisedAndRetriesOnResume) {
  pv::sdk::SocialSdkSettings settings;
  settings.initDelayMs = 20;
  // The first attempt fails and the second succeeds, which gives one error line and then a working
  // SDK after the resume.
  settings.failingInits = 1;
  pv::sdk::SocialSdk sdk(settings, engine.dataDir() / "social.jsonl");
  SocialAnalyticsNetwork social(sdk);
  social.Init();
  social.Track("one", MakeParameters({{"n", 1}}));
  // 100 ms of engine time covers the 20 ms that an attempt takes.
  engine.Seconds(0.1);
  EXPECT_FALSE(sdk.IsInitialized());
  EXPECT_EQ(logs.Count(pv::LogLevel::Error, "Failed to Initialize the social SDK"), 1);
  social.Track("two", nullptr);

  engine->RaisePause(true);  // going to the background does nothing
  engine.Seconds(0.1);
  EXPECT_FALSE(sdk.IsInitialized());
  engine->RaisePause(false);  // coming back tries again
  engine.Seconds(0.1);
  ASSERT_TRUE(sdk.IsInitialized());
  social.Track("three", nullptr);
  // "one" and "two" were tracked before and after the failed attempt and both survived it; "three"
  // was sent directly.
  EXPECT_EQ(EventNames(sdk.log(), "app_event"), (std::vector<std::string>{"one", "two", "three"}));
  EXPECT_EQ(EventNames(sdk.log(), "activate_app").size(), 1u);

  engine->RaisePause(false);  // every resume is a new activation
  EXPECT_EQ(EventNames(sdk.log(), "activate_app").size(), 2u);
}

TEST_F(CloudFixture, AttributionStartsWithTheSceneReceiverAndForwardsNoEvents) {
  pv::SceneObject& object = engine->scenes().CreateScene("Main").CreateObject("Callbacks");
  auto& receiver = object.AddComponent<pv::sdk::AttributionReceiver>();
  std::string attribution;
  // The scoped connection ends with the test, before the text it writes to is destroyed.
  pv::ScopedConnection heard(receiver.attributionReceived, [&](const std::string& text) { attribution = text; });
  pv::sdk::Attribution sdk(engine->prefs(), engine.dataDir() / "attribution.jsonl");
  pv::sdk::AttributionSettings settings;
  settings.devKey = "K";
  AttributionAnalyticsNetwork network(sdk, settings);
  network.Init();
  network.Track("e", MakeParameters({{"n", 1}}));
  EXPECT_TRUE(sdk.started());
  // No frame runs between Init and this check, so the attribution text has to arrive within the
  // call.
  EXPECT_FALSE(attribution.empty());
  EXPECT_TRUE(EventNames(sdk.log()).empty());
  // The device identifier is made once and kept in the preferences.
  std::string id = sdk.GetDeviceId();
  EXPECT_FALSE(id.empty());
  // It shares only the preferences with the first instance and writes a log of its own, so an
  // equal identifier must have come from the preferences.
  pv::sdk::Attribution again(engine->prefs(), engine.dataDir() / "attribution2.jsonl");
  EXPECT_EQ(again.GetDeviceId(), id);
}

}  // namespace
}  // namespace palvex
