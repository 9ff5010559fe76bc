// The analytics installers with the project's own SDK settings: one event reaches every backend's
// stand-in once the SDKs are up.
#include "common/content_folder.h"
#include "services/analytics/installers.h"

#include <gtest/gtest.h>

#include <fstream>
#include <thread>

#include "common/test_engine.h"
#include "persistence/data_container.h"
#include "platform/assets/content.h"
#include "platform/assets/container_content.h"
#include "platform/engine/log.h"
#include "platform/engine/scene_object.h"
#include "services/analytics/analytics_data.h"
#include "services/analytics/analytics_networks.h"
#include "services/analytics/game_analytics.h"
#include "services/analytics/geolocation_manager.h"
#include "services/analytics/install_refferer_bridge.h"

namespace palvex {
namespace {

// Builds the real analytics installers into one container, sends a single event and counts it in
// the log file of each SDK. Saves supplies the data container that the installers register their
// record with. Control runs from Build through GameAnalytics::Init to Track, then engine frames
// are pumped until the slower SDKs report ready, and the logs are flushed before they are read.
class Saves : public pv::di::Installer {
 public:
  explicit Saves(const std::filesystem::path& folder) : saves(folder) {}
  // Binds the member itself, so this installer must outlive the container; the test declares it
  // first for that.
  void InstallBindings(pv::di::DiContainer& container) override { container.Bind<DataContainer>().FromInstance(saves); }
  DataContainer saves;
};

// Reads one JSON object per line and adds 1 for each match. A file that can't be opened has no
// lines and gives 0.
int CountEvent(const std::filesystem::path& file, const std::string& name) {
  std::ifstream in(file);
  int count = 0;
  for (std::string line; std::getline(in, line);) count += nlohmann::json::parse(line).value("event", "") == name;
  return count;
}

TEST(AnalyticsInstallersTest, OneEventReachesEverySdkOnceTheyAreUp) {
  pv::testing::TestEngine engine;
  pv::LogCapture logs;
  // Content must be in place before Build, when the installers read their settings.
  auto& content = engine->AddSubsystem(std::make_unique<pv::assets::Content>(engine.engine(), pv::testing::ContentFolder()));
  engine->AddSubsystem<pv::di::ContentSource>(std::make_unique<pv::assets::ContainerContent>(content));
  engine->scenes().CreateScene("Main");
  Saves saves(engine.dataDir() / "Saves");
  IntegrationInstaller integration;
  AnalyticsInstaller analytics;
  GeolocationInstaller geolocation;
  pv::di::DiContainer project("project");
  pv::di::Installer* installers[] = {&saves, &integration, &analytics, &geolocation};
  project.Build(installers);

  // Saves registers no record itself, so this passes only if an installer did.
  EXPECT_NO_THROW(saves.saves.GetData<AnalyticsData>());
  auto networks = project.ResolveAll<IAnalyticsNetwork>();
  ASSERT_EQ(networks.size(), 5u);
  EXPECT_NE(dynamic_cast<ProductAnalyticsNetwork*>(networks[0]), nullptr);
  EXPECT_NE(dynamic_cast<PrimaryAnalyticsNetwork*>(networks[4]), nullptr);
  EXPECT_EQ(project.Resolve<GeolocationManager>().Country(), "n/a");
  EXPECT_NE(engine->scenes().persistentScene().Find("InstallReffererBridge"), nullptr);

  project.Resolve<GameAnalytics>().Init();
  EXPECT_EQ(logs.Count(pv::LogLevel::Info, "Initialize Analytics Network: "), 5);
  // Sent before the wait below, so an SDK that is still starting has to hold the event and write
  // it once ready.
  project.Resolve<IAnalyticsService>().Track("hello", nullptr);
  auto& cloud = project.Resolve<CloudService>();
  auto& social = project.Resolve<pv::sdk::SocialSdk>();
  auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  // The sleep gives worker threads real time, and the deadline turns a stuck start into a failed
  // assertion instead of a hang.
  while (!(cloud.IsCloudInitialized() && social.IsInitialized()) && std::chrono::steady_clock::now() < deadline) {
    engine.Frames(1);
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  ASSERT_TRUE(cloud.IsCloudInitialized());
  ASSERT_TRUE(social.IsInitialized());
  project.Resolve<pv::sdk::CloudSdk>().log().Flush();
  social.log().Flush();
  project.Resolve<pv::sdk::AppMetrics>().log().Flush();
  auto& product = project.Resolve<pv::sdk::ProductAnalyticsClient>();
  // The client queues its events, so the queue goes to the log before the log is flushed.
  product.WriteQueue();
  product.log().Flush();

  auto folder = engine.dataDir() / "Analytics";
  EXPECT_EQ(CountEvent(folder / "cloud.jsonl", "hello"), 1);
  EXPECT_EQ(CountEvent(folder / "social.jsonl", "hello"), 1);
  EXPECT_EQ(CountEvent(folder / "app_metrics.jsonl", "hello"), 1);
  EXPECT_EQ(CountEvent(folder / "product_analytics.jsonl", "hello"), 1);
  // Five networks are bound but four logs hold the event: attribution takes no ordinary events.
  EXPECT_EQ(CountEvent(folder / "attribution.jsonl", "hello"), 0);
  EXPECT_EQ(logs.Count(pv::LogLevel::Error), 0);
  project.End();
}

}  // namespace
}  // namespace palvex
