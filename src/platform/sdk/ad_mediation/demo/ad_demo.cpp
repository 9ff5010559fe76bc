// palvex_ad_demo: shows the simulated ad network's interstitial and rewarded ads over a stand-in
// game screen, with the network settings of the assets folder. The interstitial loads and plays
// first, then the rewarded video as soon as it is available; each ad plays to the end (the
// settings' failure and fill rolls are skipped so the demo always shows both).
//   palvex_ad_demo [--headless] [--frames N] [--screenshot FILE] [--rewarded] [--assets DIR]
// --rewarded starts with the rewarded video. --screenshot writes frame N as a PNG (windowed).
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "platform/assets/content.h"
#include "platform/canvas/canvas.h"
#include "platform/canvas/canvas_content.h"
#include "platform/canvas/image.h"
#include "platform/canvas/rect_transform.h"
#include "platform/canvas/text_label.h"
#include "platform/engine/engine.h"
#include "platform/engine/log.h"
#include "platform/engine/scene.h"
#include "platform/engine/scene_object.h"
#include "platform/render/window_system.h"
#include "platform/sdk/ad_mediation/ad_mediation.h"
#include "platform/tasks/scheduler.h"

namespace {

struct Options {
  bool headless = false;
  std::int64_t frames = -1;
  std::string screenshot;
  bool rewardedFirst = false;
  std::string assets = "assets";
};

bool Parse(const std::vector<std::string>& args, Options& options) {
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    bool hasValue = i + 1 < args.size();
    if (arg == "--headless") {
      options.headless = true;
    } else if (arg == "--rewarded") {
      options.rewardedFirst = true;
    } else if (arg == "--frames" && hasValue) {
      options.frames = std::stoll(args[++i]);
    } else if (arg == "--screenshot" && hasValue) {
      options.screenshot = args[++i];
    } else if (arg == "--assets" && hasValue) {
      options.assets = args[++i];
    } else {
      return false;
    }
  }
  return true;
}

// A plain screen under the ads, so the overlay has something to cover.
void BuildGameScreen(pv::Scene& scene) {
  pv::SceneObject& root = scene.CreateObject("Game");
  root.AddComponent<pv::canvas::Canvas>().referenceSize = {540, 960};
  pv::SceneObject& back = scene.CreateObject("Back", &root.transform());
  pv::canvas::RectOf(back).Stretch();
  back.AddComponent<pv::canvas::Image>().color = {0.55f, 0.8f, 0.95f, 1};
  pv::SceneObject& text = scene.CreateObject("Level", &root.transform());
  pv::canvas::RectOf(text).Stretch();
  auto& label = text.AddComponent<pv::canvas::TextLabel>();
  label.SetText("LEVEL 3");
  label.fontSize = 48;
  label.color = {0.16f, 0.22f, 0.36f, 1};
}

}  // namespace

int main(int argc, char** argv) {
  Options options;
  if (!Parse({argv + 1, argv + argc}, options)) {
    std::fprintf(stderr, "usage: palvex_ad_demo [--headless] [--frames N] [--screenshot FILE] [--rewarded] [--assets DIR]\n");
    return 2;
  }
  pv::EngineConfig config;
  config.headless = options.headless;
  pv::Engine engine(config);
  auto& content = engine.AddSubsystem(std::make_unique<pv::assets::Content>(engine, options.assets));
  pv::canvas::UseContent(engine, content);
  auto settings = content.LoadSettings<pv::sdk::AdMediationSettings>("settings/Sdk/AdMediationSettings.json");
  settings->fillRate = 1;
  if (!options.headless) {
    std::string error;
    pv::render::WindowSystem* window = pv::render::WindowSystem::Install(engine, {}, error);
    if (!window) {
      std::fprintf(stderr, "palvex_ad_demo: %s\n", error.c_str());
      return 1;
    }
    if (!options.screenshot.empty()) window->CaptureFrame(options.frames, options.screenshot);
  }
  pv::tasks::Attach(engine);
  BuildGameScreen(engine.scenes().activeScene());

  pv::sdk::AdMediation network(engine, *settings);
  bool interstitialShown = false, rewardedShown = false;
  auto next = [&] {
    bool rewardedTurn = options.rewardedFirst ? !rewardedShown : interstitialShown;
    if (rewardedTurn && !rewardedShown && network.IsRewardedVideoAvailable() && !network.showing()) {
      rewardedShown = true;
      network.SetNextOutcome(pv::sdk::AdOutcome::Watched);
      network.ShowRewardedVideo();
    } else if (!rewardedTurn && !interstitialShown && network.IsInterstitialReady() && !network.showing()) {
      interstitialShown = true;
      network.SetNextOutcome(pv::sdk::AdOutcome::Watched);
      network.ShowInterstitial();
    }
  };
  pv::ScopedConnection ready(network.interstitialReady, next);
  pv::ScopedConnection available(network.rewardedVideoAvailabilityChanged, [&](bool) { next(); });
  pv::ScopedConnection interClosed(network.interstitialClosed, [&] {
    pv::log::Info("palvex_ad_demo: interstitial closed");
    next();
  });
  pv::ScopedConnection rewarded(network.rewardedVideoRewarded, [](pv::sdk::AdReward) { pv::log::Info("palvex_ad_demo: reward granted"); });
  pv::ScopedConnection rewardedClosed(network.rewardedVideoClosed, [&] {
    pv::log::Info("palvex_ad_demo: rewarded video closed");
    next();
  });
  network.Init("demo", {pv::sdk::AdUnit::RewardedVideo, pv::sdk::AdUnit::Interstitial});
  network.LoadInterstitial();
  engine.Run(options.frames);
  return 0;
}
