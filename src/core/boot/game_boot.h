// GameBoot: starts the game in an engine. It parks what start-up needs (the task scheduler, tweens,
// the container's scopes with content as their source, scene loading that builds each scene's
// scope), builds the project scope from the project's installers, and opens the build's first
// scene, so the frame after runs it; a first launch's save files are written at that frame's end.
// The scene flow then runs on its own: splash, loading, then the game and UI scenes (see the scene
// initers). Where the first picture matters more than the first scene's frame (the browser, whose
// page shows nothing while start-up runs), the loading screen is drawn first (StartOrder).
// Not here: flags, windows and the frame loop (the program's main). Depends on everything in core,
// persistence, platform/assets and platform/di.
#pragma once

#include <string>

#include "platform/assets/content.h"
#include "platform/assets/scene_loading.h"
#include "platform/di/scene_scopes.h"
#include "platform/engine/engine.h"
#include "platform/engine/event.h"
#include "platform/sdk/localization/localization.h"

namespace palvex {

enum class StartOrder {
  // The project scope and the first scene are built at once, so the first frame runs that scene.
  ScopesFirst,
  // The first frame draws the loading screen alone (the objects of the loading scene's file,
  // without its scope: nothing is injected or run there); the project scope and the first scene
  // are built once that picture is on the screen (Engine::AfterFrameShown: the frame's end on the
  // desktop, a task after it in the browser), and the first scene's load replaces the picture.
  // Start-up thus costs one frame more, and the first picture comes sooner.
  LoadingScreenFirst,
};

class GameBoot : public pv::Subsystem {
 public:
  // Once per engine, before its first frame; `content` is parked in the engine already. Opens
  // `firstScene` (a scene of the project's list; empty: the first of the list). Throws when the
  // project lists no such scene, and, with ScopesFirst, when the project scope cannot be built (a
  // save record registered twice, missing content, ...) or the scene cannot be loaded; with
  // LoadingScreenFirst those come after the first frame, where they are logged and quit the
  // engine.
  static GameBoot& Start(pv::Engine& engine, pv::assets::Content& content, const std::string& firstScene = {},
                         StartOrder order = StartOrder::ScopesFirst);

  GameBoot(pv::Engine& engine, pv::assets::Content& content);

  pv::di::SceneScopes& scopes() const { return scopes_; }
  pv::sdk::Localization& localization() { return localization_; }

 private:
  void BuildProjectScope();
  void OpenGame(pv::Engine& engine, const std::string& firstScene);
  void ShowLoadingScreen(pv::Engine& engine);
  void WriteMissingSaveFilesAfterTheFirstFrame(pv::Engine& engine);

  pv::assets::Content& content_;
  pv::di::SceneScopes& scopes_;
  pv::assets::SceneLoading& loading_;
  pv::sdk::Localization localization_;
  pv::ScopedConnection sceneScopesOnLoad_;
};

}  // namespace palvex
