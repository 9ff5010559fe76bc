// GameHarness: the real game booted headless from the build's first scene, and a player's hands.
// Objects are named by a path from a root of any loaded scene ("Canvas/SafeArea/Hud/Level");
// windows by the name of their view's root ("WinWindow/Panel/ClaimButton"). A press lands on the
// middle of a canvas element's rectangle, or on the screen point of a scene object's position
// through the main camera, and goes through the engine's input like a player's finger.
// Time moves by frames of the virtual clock (1/60 s), or until a condition holds; a windowed
// harness runs on the real clock and can write what it shows.
#pragma once

#include <filesystem>
#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "common/content_folder.h"
#include "common/test_engine.h"
#include "core/boot/game_boot.h"
#include "platform/assets/content.h"
#include "platform/di/container.h"
#include "platform/engine/engine.h"
#include "platform/engine/scene_object.h"
#include "platform/render/window.h"

namespace pv::render {
class WindowSystem;
}

namespace palvex::testing {

struct HarnessOptions {
  std::filesystem::path dataDirectory;  // empty: a fresh temporary folder owned by the harness
  std::filesystem::path assets = pv::testing::ContentFolder();
  // Every level slot plays the fake mini-game, which wins (or, when false, loses) after 3 s.
  bool fakeLevels = true;
  bool fakeWins = true;
  // With fakeLevels false: a mini-game template that every level slot plays in place of its own
  // ("templates/driver/DriverMiniGame.json"); empty: the build's slots.
  std::string miniGame;
  // The remote configuration's values (a JSON object) in place of the build's defaults; empty: those.
  // They are fetched by a first launch on the same data directory and active from the second.
  std::string remoteValues;
  bool warmUp = true;
  // A real window of this description (the GL renderer, a real clock) in place of the headless
  // engine, for screenshots under a virtual display.
  std::optional<pv::render::WindowDesc> window;
  // Runs after the engine and content exist and before the game boots (settings, device values).
  std::function<void(pv::Engine&)> beforeBoot;
  // The scene the game opens first (as --scene does); empty: the build's first scene.
  std::string firstScene;
};

// Remote values under which every placement may show an ad at any time (no pauses, no minimum
// level), so the windows' own rules decide.
extern const char* const kEveryAdAllowed;

class GameHarness {
 public:
  explicit GameHarness(HarnessOptions options = {});
  ~GameHarness();
  GameHarness(const GameHarness&) = delete;
  GameHarness& operator=(const GameHarness&) = delete;

  pv::Engine& engine() { return *engine_; }
  const std::filesystem::path& dataDirectory() const { return dataDirectory_; }

  // The scope of a loaded scene ("Game", "Ui") or the project scope (""); throws when it is not built.
  pv::di::DiContainer& Scope(std::string_view scene = "");
  template <typename T>
  T& Resolve(std::string_view scene = "") {
    return Scope(scene).Resolve<T>();
  }

  void Frames(int count = 1);
  void Seconds(double seconds);
  // Runs frames until `condition` holds or `maxSeconds` of game time passed; says whether it held.
  bool RunUntil(const std::function<bool()>& condition, double maxSeconds = 30);
  // The same, bounded by real time: for what a worker thread answers (an HTTP reply), which a
  // loaded machine may take longer to post than the game clock's bound would allow.
  bool RunUntilInRealTime(const std::function<bool()>& condition, std::chrono::milliseconds limit);
  // Runs until the UI scene's scope is built and its first frame ran, and the loading screen (drawn
  // over everything, taking every press) has gone, as a player waits for it.
  bool Boot(double maxSeconds = 30);

  // The object at a path from a root of a loaded scene, or from the views root of the window
  // system; nullptr when none is there.
  pv::SceneObject* Find(std::string_view path);
  pv::SceneObject& Get(std::string_view path);
  bool IsShown(std::string_view path);
  // The text of the label on the object or, when it has none, the first label below it.
  std::string Label(std::string_view path);

  // Presses at the object's screen point and releases a frame later (two frames in all).
  void Tap(std::string_view path);
  void Press(std::string_view path);
  void Release(std::string_view path);
  // The screen point a press on the object lands on.
  pv::Vec2 ScreenPoint(std::string_view path);

  // Windowed: runs a frame and writes it as a PNG. Throws when the harness has no window.
  void Screenshot(const std::filesystem::path& file);

 private:
  void Prepare(const HarnessOptions& options, pv::assets::Content& content);

  std::optional<pv::testing::TempDir> ownedData_;
  std::filesystem::path dataDirectory_;
  // Saves are written at once, so a test reads them back without waiting.
  pv::InlineDurableWriter writer_;
  std::unique_ptr<pv::Engine> engine_;
  GameBoot* boot_ = nullptr;
  pv::render::WindowSystem* window_ = nullptr;
};

}  // namespace palvex::testing
