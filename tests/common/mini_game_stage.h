// MiniGameStage<Game>: what every scene test of a mini-game stands on. A headless engine whose
// content is the repository's assets folder, or a scratch copy of some of its parts that a test may
// rewrite; a game scope built over that content; Launch() instantiates the game's template and
// starts it with an in-memory storage, and `result` / `results` keep what the game reported. Each
// game's stage derives from it and adds its own hands (taps, drags) and looks into the scene.
#pragma once

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "common/content_folder.h"
#include "common/fake_mini_game_storage.h"
#include "common/test_engine.h"
#include "game/levels/mini_game_result.h"
#include "platform/assets/container_content.h"
#include "platform/assets/content.h"
#include "platform/canvas/canvas_content.h"
#include "platform/di/container.h"
#include "platform/engine/scene_object.h"
#include "platform/sdk/haptics/haptics.h"

namespace palvex::testing {

struct MiniGameContent {
  std::string templatePath;              // the mini-game's template
  std::vector<std::string> copied = {};  // parts of assets/ copied into `assets`; none: assets/ in place
  bool canvas = false;                   // the canvas takes its sprites and fonts from this content
};

template <class Game>
class MiniGameStage {
 public:
  explicit MiniGameStage(MiniGameContent content) : templatePath_(std::move(content.templatePath)) {
    namespace fs = std::filesystem;
    for (const std::string& part : content.copied) {
      fs::create_directories((assets.path() / part).parent_path());
      fs::copy(pv::testing::ContentFolder() / part, assets.path() / part, fs::copy_options::recursive);
    }
    fs::path root = content.copied.empty() ? pv::testing::ContentFolder() : assets.path();
    content_ = &engine->AddSubsystem(std::make_unique<pv::assets::Content>(engine.engine(), root));
    if (content.canvas) pv::canvas::UseContent(engine.engine(), *content_);
    engine->AddSubsystem<pv::di::ContentSource>(std::make_unique<pv::assets::ContainerContent>(*content_));
    scope_.Build();
  }
  ~MiniGameStage() {
    DestroyGame();
    scope_.End();
  }
  MiniGameStage(const MiniGameStage&) = delete;
  MiniGameStage& operator=(const MiniGameStage&) = delete;

  // Instantiates the template (destroying the last game), runs `beforeStart` on the new game, starts
  // it at level 1 with `storage`, recording its result, and runs one frame.
  Game& Launch(const std::function<void(Game&)>& beforeStart = {}) {
    DestroyGame();
    pv::SceneObject& root = scope_.InstantiateTemplate(templatePath_);
    root_ = root.handle();
    game_ = root.GetComponent<Game>();
    if (beforeStart) beforeStart(*game_);
    game_->StartGame(
        1, storage,
        [this](const MiniGameResult& r) {
          result = r;
          ++results;
        },
        [](const std::string&, int) {});
    engine.Frames(1);
    return *game_;
  }
  void DestroyGame() {
    if (root_) engine->DestroyImmediate(*root_);
    game_ = nullptr;
  }
  // As the program quits or unloads the scene: the scope ends first, then the objects go.
  void EndScopeThenDestroy() {
    scope_.End();
    engine->DestroyImmediate(*root_);
  }

  // Writes a content file into the scratch copy.
  void Write(const std::string& path, const std::string& text) {
    std::filesystem::create_directories((assets.path() / path).parent_path());
    std::ofstream(assets.path() / path) << text;
  }
  pv::assets::Content& content() { return *content_; }
  int vibrations() { return int(pv::sdk::Haptics::Get(engine.engine()).played().size()); }

  pv::testing::TestEngine engine;
  pv::testing::TempDir assets;  // the scratch copy (empty when assets/ is read in place)
  FakeMiniGameStorage storage;
  std::optional<MiniGameResult> result;
  int results = 0;

 protected:
  std::string templatePath_;
  pv::assets::Content* content_ = nullptr;
  pv::di::DiContainer scope_{"Game"};
  Game* game_ = nullptr;
  pv::Handle<pv::SceneObject> root_;
};

}  // namespace palvex::testing
