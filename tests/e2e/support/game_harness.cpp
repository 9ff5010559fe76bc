/*
 * Brings up the whole game inside a test process and gives the test a player's hands and eyes on
 * it. The constructor settles the data directory, may run a short earlier launch on it, then
 * builds the engine, the content and an optional window, applies the options to the shared
 * settings and starts the boot. Nothing runs in the background for the caller: game time moves
 * only while one of the frame-running calls is stepping the engine. Lookups by path feed both the
 * queries and the presses, so they see the same objects.
 */
#include "e2e/support/game_harness.h"

#include <chrono>
#include <fstream>
#include <thread>
#include <stdexcept>
#include <string>

#include "game/levels/level_data.h"
#include "game/minigames/fake/fake_mini_game_settings.h"
#include "platform/sdk/ad_mediation/ad_mediation_settings.h"
#include "platform/sdk/remote_config/remote_config_settings.h"

#include "platform/assets/content.h"
#include "platform/canvas/canvas_content.h"
#include "platform/canvas/rect_transform.h"
#include "platform/canvas/text_label.h"
#include "platform/engine/input.h"
#include "platform/engine/scene.h"
#include "platform/render/camera.h"
#include "platform/render/window_system.h"

namespace palvex::testing {

namespace {
// Where the window system puts the views (the Ui scene's content).
constexpr std::string_view kViewsRoot = "Canvas/SafeArea/Windows/";
constexpr const char* kFakeMiniGame = "templates/minigames/FakeMiniGame.json";
}  // namespace

// The placement lists are JSON documents held inside JSON strings, hence the escaped quotes.
const char* const kEveryAdAllowed = R"({
  "minimal_app_version": "0.1",
  "ad_inter_timeout": 0, "ad_reward_timeout": 0, "ad_interstitial_mintime": 0, "ad_interstitial_minlevel": 0,
  "ad_inter_placements": "{\"value\":[\"fail_screen\",\"win_screen\",\"restart_screen\"]}",
  "ad_inter_enabled": true,
  "ad_rewarded_placements": "{\"value\":[\"revive\",\"victory_x3\",\"victory_screen\",\"restart_screen\"]}",
  "ad_rewarded_enabled": true,
  "ad_banner_placements": "{\"value\":[]}", "ad_banner_minlevel": 5, "ad_banner_enabled": false
})";

// Has to run after the content subsystem exists and before GameBoot::Start. The warm-up launch
// goes through it too, with the same options.
void GameHarness::Prepare(const HarnessOptions& options, pv::assets::Content& content) {
  // Settings are loaded once and shared, so changing them before the boot changes the game's.
  std::string everySlot = options.fakeLevels ? kFakeMiniGame : options.miniGame;
  // fakeLevels wins over miniGame; when both leave the path empty, the slots keep what the build
  // gave them.
  if (!everySlot.empty()) {
    pv::assets::TemplateRef played(content, everySlot);
    for (auto& level : content.LoadSettings<LevelsContainer>("settings/LevelsContainer.json")->items) {
      if (level) level->MiniGame = played;
    }
  }
  content.LoadSettings<FakeMiniGameSettings>("settings/FakeMiniGameSettings.json")->win = options.fakeWins;
  // The simulated network always fills and never fails on its own: tests choose each outcome.
  auto ads = content.LoadSettings<pv::sdk::AdMediationSettings>("settings/Sdk/AdMediationSettings.json");
  ads->fillRate = 1;
  ads->failureRate = 0;
  if (!options.remoteValues.empty()) {
    std::filesystem::path file = dataDirectory_ / "remote_values.json";
    std::ofstream(file) << options.remoteValues;
    content.LoadSettings<pv::sdk::RemoteConfigSettings>("settings/Sdk/RemoteConfigSettings.json")->localFile = file.string();
  }
}

GameHarness::GameHarness(HarnessOptions options) {
  // ownedData_ stays empty for a caller's folder, so that folder outlives the harness and a later
  // one can start on the same saves.
  if (options.dataDirectory.empty()) {
    ownedData_.emplace();
    dataDirectory_ = ownedData_->path();
  } else {
    dataDirectory_ = options.dataDirectory;
  }
  if (!options.remoteValues.empty() && options.warmUp) {
    // The remote configuration activates what it fetched at the next launch: one launch first.
    HarnessOptions first = options;
    first.dataDirectory = dataDirectory_;
    first.warmUp = false;
    GameHarness warmUp(first);
    warmUp.engine().SetTimeScale(0);  // no level gets played meanwhile
    // The fetch and the write of the activated values run on worker threads: wait for the file
    // (a busy machine can take a while), then a few frames more.
    std::filesystem::path activated = dataDirectory_ / "RemoteConfig" / "activated.json";
    // Bounded by the real clock, since frames of the virtual clock can pass far faster than the
    // workers write.
    auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!std::filesystem::exists(activated) && std::chrono::steady_clock::now() < until) {
      warmUp.Frames();
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    // warmUp is destroyed at the end of this block, before the second engine is created, so two
    // engines never hold the same data directory at once.
    warmUp.Frames(10);
  }
  // The engine gets a pointer to writer_, which is declared before engine_ and so is destroyed
  // after it; the same order keeps an owned temporary folder alive until the engine has gone.
  engine_ = std::make_unique<pv::Engine>(pv::EngineConfig{.headless = !options.window, .dataDirectory = dataDirectory_, .durableWriter = &writer_});
  auto& content = engine_->AddSubsystem(std::make_unique<pv::assets::Content>(*engine_, options.assets));
  pv::canvas::UseContent(*engine_, content);
  if (options.window) {
    std::string error;
    window_ = pv::render::WindowSystem::Install(*engine_, *options.window, error);
    if (!window_) throw std::runtime_error("GameHarness: no window: " + error);
  }
  Prepare(options, content);
  if (options.beforeBoot) options.beforeBoot(*engine_);
  // boot_ is a plain pointer that the harness does not delete; Scope() and Boot() both go through
  // it.
  boot_ = &GameBoot::Start(*engine_, content, options.firstScene);
}

GameHarness::~GameHarness() = default;

pv::di::DiContainer& GameHarness::Scope(std::string_view scene) {
  if (scene.empty()) return boot_->scopes().project();
  pv::di::DiContainer* scope = boot_->scopes().FindSceneScope(std::string(scene));
  if (!scope || !scope->built()) throw std::logic_error("GameHarness::Scope(): no built scope for scene '" + std::string(scene) + "'");
  return *scope;
}

void GameHarness::Frames(int count) { engine_->Run(count); }

void GameHarness::Seconds(double seconds) {
  // The small margin absorbs rounding in the summed frame times: 0.5 s is 30 frames of 1/60 s, and
  // a sum landing a hair short of the end would otherwise cost a 31st.
  double end = engine_->time().time + seconds;
  while (engine_->time().time < end - 1e-9) engine_->RunFrame();
}

bool GameHarness::RunUntil(const std::function<bool()>& condition, double maxSeconds) {
  double end = engine_->time().time + maxSeconds;
  // The condition is tested before the clock, so one that already holds runs no frame, and one
  // that comes true on the last frame still counts.
  while (!condition()) {
    if (engine_->time().time >= end) return false;
    engine_->RunFrame();
  }
  return true;
}

bool GameHarness::RunUntilInRealTime(const std::function<bool()>& condition, std::chrono::milliseconds limit) {
  auto end = std::chrono::steady_clock::now() + limit;
  while (!condition()) {
    if (std::chrono::steady_clock::now() >= end) return false;
    engine_->RunFrame();
  }
  return true;
}

bool GameHarness::Boot(double maxSeconds) {
  bool built = RunUntil([&] {
    // Asks for the scope directly because Scope() throws while it is absent or not yet built,
    // which is the normal state during the wait.
    pv::di::DiContainer* ui = boot_->scopes().FindSceneScope("Ui");
    return ui && ui->built() && !engine_->scenes().FindScene("Loading");
  }, maxSeconds);
  if (built) Frames(2);  // the scene's first frame: its components start
  return built;
}

pv::SceneObject* GameHarness::Find(std::string_view path) {
  for (pv::Scene* scene : engine_->scenes().loadedScenes()) {
    if (pv::SceneObject* found = scene->Find(path)) return found;
    // Lets a test write "WinWindow/Panel/NextButton" for
    // "Canvas/SafeArea/Windows/WinWindow/Panel/NextButton". Both forms are tried in one scene
    // before the next, so the first loaded scene with either match wins.
    if (pv::SceneObject* view = scene->Find(std::string(kViewsRoot) + std::string(path))) return view;
  }
  return nullptr;
}

pv::SceneObject& GameHarness::Get(std::string_view path) {
  pv::SceneObject* found = Find(path);
  if (!found) throw std::logic_error("GameHarness::Get(): nothing at '" + std::string(path) + "'");
  return *found;
}

bool GameHarness::IsShown(std::string_view path) {
  pv::SceneObject* found = Find(path);
  // A missing object counts as not shown, so tests can wait on a view before it is created or
  // after it is destroyed.
  return found && found->activeInHierarchy();
}

std::string GameHarness::Label(std::string_view path) {
  auto* label = Get(path).GetComponentInChildren<pv::canvas::TextLabel>(true);
  if (!label) throw std::logic_error("GameHarness::Label(): no text label at '" + std::string(path) + "'");
  return label->text();
}

pv::Vec2 GameHarness::ScreenPoint(std::string_view path) {
  pv::SceneObject& object = Get(path);
  if (auto* rect = object.GetComponent<pv::canvas::RectTransform>()) return rect->screenRect().center();
  pv::render::Camera* camera = pv::render::Camera::main(*engine_);
  if (!camera) throw std::logic_error("GameHarness::ScreenPoint(): no main camera to see '" + std::string(path) + "'");
  pv::Vec3 point = camera->WorldToScreenPoint(object.transform().position());
  return {point.x, point.y};
}

void GameHarness::Press(std::string_view path) {
  engine_->input().FeedMouseButton(true, ScreenPoint(path));
  Frames();
}

void GameHarness::Release(std::string_view path) {
  // The point is worked out again, so the release follows an object that moved during the press's
  // frame, and throws if the press made it disappear.
  engine_->input().FeedMouseButton(false, ScreenPoint(path));
  Frames();
}

void GameHarness::Screenshot(const std::filesystem::path& file) {
  if (!window_) throw std::logic_error("GameHarness::Screenshot(): the harness has no window");
  // The capture is booked for the next frame, which the call below then runs; without that frame
  // no picture would be written on return.
  window_->CaptureFrame(engine_->time().frameCount + 1, file);
  Frames();
}

void GameHarness::Tap(std::string_view path) {
  Press(path);
  Release(path);
}

}  // namespace palvex::testing
