/*
 * Checks that the application controller starts analytics and saves the player's records when
 * focus is lost and when it is disposed. The controller runs over a real engine and real save
 * files, while one recording service serves as both the analytics service and the delivery check.
 * Tests change the level in memory, raise focus events directly on the broadcaster, and then read
 * the files through a second container to see what was really written.
 */
#include "core/app/app_controller.h"

#include <gtest/gtest.h>

#include <fstream>

#include "common/test_engine.h"
#include "persistence/user_data.h"
#include "platform/engine/log.h"
#include "platform/engine/scene_object.h"
#include "services/analytics/analytics_data.h"

namespace palvex {
namespace {

// Records "init" and the names of tracked events.
class RecordingService : public IAnalyticsService, public IEventDelivery {
 public:
  // One list for both kinds of call, so a test can check that "init" came before the events.
  std::vector<std::string> calls;
  void Init() override { calls.push_back("init"); }
  void Track(const std::string& eventName, const ParametersPtr&) override { calls.push_back(eventName); }
  void SetInsertId(const std::string&, const std::string&) override {}
  bool WasDelivered(const std::string&) const override { return true; }
};

class AppControllerTest : public ::testing::Test {
 protected:
  AppControllerTest() {
    std::filesystem::create_directories(engine.dataDir() / "Saves");
    saves.RegisterSaveable(UserData{}).RegisterSaveable(AnalyticsData{});
  }
  // Loads the file into a fresh container, so a level set only in memory does not show. It gives 0
  // while nothing has been saved.
  int SavedLevel() const {
    DataContainer reread(engine.dataDir() / "Saves");
    reread.RegisterSaveable(UserData{});
    return reread.GetData<UserData>().Level;
  }
  // Changes the record in memory only; writing it is left to the controller.
  void Play(int level) { saves.GetData<UserData>().Level = level; }
  void Focus(bool hasFocus) { broadcaster.ApplicationFocus.Raise(hasFocus); }

  pv::testing::TestEngine engine;
  DataContainer saves{engine.dataDir() / "Saves"};
  RecordingService service;
  pv::sdk::Attribution attribution{engine->prefs(), engine.dataDir() / "attribution.log"};
  GameAnalytics gameAnalytics{service, service, saves, attribution};
  MonoEventsBroadcaster& broadcaster = engine->CreateObject("Events").AddComponent<MonoEventsBroadcaster>();
  AppController controller{broadcaster, saves, gameAnalytics};
};

TEST_F(AppControllerTest, StartsAnalyticsThenAsksForTheInstallEventOnce) {
  controller.Initialize();
  EXPECT_EQ(service.calls, std::vector<std::string>{"init"});
  // The delay is in milliseconds and Seconds() takes seconds; the extra 0.1 carries the clock past
  // the timer.
  engine.Seconds(gameAnalytics.delayMs() / 1000.0 + 0.1);
  EXPECT_EQ(service.calls, (std::vector<std::string>{"init", "bi_install"}));
  controller.Dispose();
}

TEST_F(AppControllerTest, SavesOnFocusLossAndAtShutdownOnlyAfterItStoppedListening) {
  controller.Initialize();
  Play(3);
  Focus(true);
  // Level 3 is in memory by now, but gaining focus must not write it.
  EXPECT_EQ(SavedLevel(), 0);
  Focus(false);
  EXPECT_EQ(SavedLevel(), 3);

  Play(4);
  controller.Dispose();
  EXPECT_EQ(SavedLevel(), 4);
  EXPECT_EQ(broadcaster.ApplicationFocus.subscriberCount(), 0u);
}

// A save that cannot reach the disk on the way to the background or out stops nothing: the
// failure is in the log and stays with the save system.
TEST_F(AppControllerTest, AFailingSaveStopsNeitherTheFocusLossNorTheShutdown) {
  // A regular file cannot hold a folder, so saving under it must fail. The temporary stream closes
  // at the end of this statement, so the file is there before the container is made.
  std::ofstream(engine.dataDir() / "blocker") << "a file where the save folder's parent should be";
  DataContainer broken(engine.dataDir() / "blocker" / "Saves");
  broken.RegisterSaveable(UserData{}).RegisterSaveable(AnalyticsData{});
  GameAnalytics analytics{service, service, broken, attribution};
  AppController failing{broadcaster, broken, analytics};
  pv::LogCapture log;
  failing.Initialize();
  EXPECT_NO_THROW(Focus(false));
  EXPECT_NO_THROW(failing.Dispose());
  // At least one error from the focus loss and one from the shutdown.
  EXPECT_GE(log.Count(pv::LogLevel::Error, "cannot save into"), 2);
  EXPECT_TRUE(broken.saveFailure());
}

}  // namespace
}  // namespace palvex
