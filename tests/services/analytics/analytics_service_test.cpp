/*
 * Checks how one service hands an event to several backends. They are called in list order and
 * share a single map, which the service stamps with the time of dispatch. An exception from a
 * backend's Track ends the dispatch and reaches the caller, while one from Init is logged and the
 * remaining backends still start. The backends are recorders that note each call before they
 * throw, so a failed call is counted too.
 */
#include "services/analytics/analytics_service.h"

#include <gtest/gtest.h>

#include "common/test_engine.h"
#include "platform/engine/log.h"
#include "recording_analytics.h"
#include "services/analytics/date_time_extensions.h"

namespace palvex {
namespace {

using testing::RecordingNetwork;

// Behaves like its base and throws only when a fail flag is set. The separate type exists for its
// name, which the log lines must show.
class ThrowingNetwork : public RecordingNetwork {};

class AnalyticsServiceTest : public ::testing::Test {
 protected:
  pv::testing::TempDir dir;
  DataContainer saves{dir.path()};
  CommonParametersProvider common{saves};
  RecordingNetwork first, third;
  ThrowingNetwork second;
  // The service receives the addresses of the backends, so they are declared before it and outlive
  // it. The failing one sits in the middle to show what happens on either side of it.
  AnalyticsService service{{&first, &second, &third}, common};
};

TEST_F(AnalyticsServiceTest, TimestampIsTheDispatchTimeAndOneMapReachesEveryBackend) {
  struct Case {
    const char* what;
    ParametersPtr map;
    std::vector<std::string> keys;
  } cases[] = {
      {"null map", nullptr, {"event_timestamp"}},
      {"producer's stamp replaced in place",
       MakeParameters({{"a", 1}, {"event_timestamp", std::int64_t(5)}, {"b", std::string("x")}}),
       {"a", "event_timestamp", "b"}},
      {"stamp appended", MakeParameters({{"a", 1}}), {"a", "event_timestamp"}},
  };
  // In the second case the old stamp 5 sits between "a" and "b"; the key keeps that place while
  // its value becomes the current time. A stamp left at 5 would fail the comparison with `before`.
  for (auto& c : cases) {
    SCOPED_TRACE(c.what);
    first.events.clear();
    third.events.clear();
    std::int64_t before = analytics::DateTimeExtensions::NowUnixWithMillis();
    service.Track("e", c.map);
    ASSERT_EQ(first.events.size(), 1u);
    const ParametersPtr& delivered = first.events[0].parameters;
    EXPECT_EQ(testing::Keys(*delivered), c.keys);
    EXPECT_GE(std::get<std::int64_t>(*delivered->Find("event_timestamp")), before);
    EXPECT_EQ(third.events[0].parameters, delivered);  // the same object everywhere
    if (c.map) {
      EXPECT_EQ(delivered, c.map);  // the producer's map, changed in place
    }
  }
}

TEST_F(AnalyticsServiceTest, ABackendThatThrowsStopsTheDispatchAndTheErrorReachesTheProducer) {
  second.failTrack = true;
  EXPECT_THROW(service.Track("e", nullptr), std::runtime_error);
  EXPECT_EQ(first.events.size(), 1u);
  // The recorder stores the event before it throws, hence one event here and none in the third
  // backend.
  EXPECT_EQ(second.events.size(), 1u);
  EXPECT_TRUE(third.events.empty());
}

TEST_F(AnalyticsServiceTest, AFailingInitIsLoggedWithItsTypeAndTheOthersStillStart) {
  pv::LogCapture logs;
  second.failInit = true;
  service.Init();
  EXPECT_EQ(first.inits + second.inits + third.inits, 3);
  // Stops the test before the indexed reads below could run past the end.
  ASSERT_GE(logs.records().size(), 4u);
  EXPECT_EQ(logs.records()[0].message, "Initialize AnalyticsService.");
  EXPECT_EQ(logs.records()[1].message, "Initialize Analytics Network: RecordingNetwork");
  EXPECT_EQ(logs.records()[2].message, "Initialize Analytics Network: ThrowingNetwork");
  EXPECT_EQ(logs.Count(pv::LogLevel::Error), 1);
  EXPECT_TRUE(logs.Contains("Initialization failed for network: ThrowingNetwork \n with exception boom"));
  // It stays in the list.
  service.Track("after", nullptr);
  EXPECT_EQ(second.events.size(), 1u);
}

TEST(DateTimeExtensionsTest, MillisecondsSinceTheEpochTruncated) {
  using namespace std::chrono;
  // 1'700'000'000'123'999 microseconds are 1'700'000'000'123.999 milliseconds; truncation keeps
  // ...123, where rounding would give ...124.
  system_clock::time_point t{microseconds(1'700'000'000'123'999)};
  EXPECT_EQ(analytics::DateTimeExtensions::NowUnixWithMillis(t), 1'700'000'000'123);
  EXPECT_EQ(analytics::DateTimeExtensions::NowUnixWithMillis(system_clock::time_point{}), 0);
}

}  // namespace
}  // namespace palvex
