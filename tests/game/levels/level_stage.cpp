/*
 * Sets up the small game that level tests run in: content files in a folder, a project scope, and
 * a game scope nested in it. The scopes bind the stage's own saves, reward and analytics, so a
 * test reads results from the same objects the game code uses. Files, replacement slots and extra
 * installers have to be in place before Build, which reads them.
 */
#include "level_stage.h"

#include "persistence/user_data.h"
#include "platform/assets/registry.h"

namespace palvex::testing {

// Ties the type name used in the template JSON below to this class.
PV_REGISTER_COMPONENT(ScriptedMiniGame, "ScriptedMiniGame");

namespace {

class ProjectBase : public pv::di::Installer {
 public:
  explicit ProjectBase(LevelStage& stage) : stage_(stage) {}
  void InstallBindings(pv::di::DiContainer& container) override {
    pv::di::SignalBusInstaller().InstallBindings(container);
    // The bus is resolved as soon as it is bound, so the signals are declared before a test can
    // subscribe or fire.
    auto& bus = container.Resolve<pv::di::SignalBus>();
    bus.Declare<MiniGameFinishSignal>();
    bus.Declare<MiniGameStartSignal>();
    bus.Declare<PointerDownScreenSignal>();
    bus.Declare<PointerUpScreenSignal>();
    container.Bind<DataContainer>().FromInstance(stage_.saves);
    container.Bind<LevelReward>().FromInstance(stage_.reward);
  }

 private:
  LevelStage& stage_;
};

class GameBase : public pv::di::Installer {
 public:
  explicit GameBase(LevelStage& stage) : stage_(stage) {}
  void InstallBindings(pv::di::DiContainer& container) override {
    // Slots set by PlayInEverySlot win over the levels file. The file is read here, during Build,
    // so a later Write does not change which levels are bound.
    container.Bind<LevelsContainer>().FromInstance(stage_.levels ? stage_.levels
                                                                  : stage_.content.LoadSettings<LevelsContainer>(stage_.levelsFile));
    container.Bind<ILevelAnalytics>().FromInstance(stage_.analytics);
    container.Bind<LevelController>().AsSingle();
  }

 private:
  LevelStage& stage_;
};

}  // namespace

// Members are built in the header's order, scratch, then assets, then content, so the content
// already gets the folder chosen here.
LevelStage::LevelStage(const std::filesystem::path& assetsRoot)
    : assets(assetsRoot.empty() ? scratch.path() : assetsRoot), levelsFile("settings/LevelsContainer.json") {
  engine->AddSubsystem<pv::di::ContentSource>(std::make_unique<pv::assets::ContainerContent>(content));
  std::filesystem::create_directories(engine.dataDir() / "Saves");
}

// The explicit path selects the other constructor, which finishes first; `assets` therefore points
// at the scratch folder when Write runs.
LevelStage::LevelStage(bool revivable) : LevelStage(std::filesystem::path()) {
  levelsFile = "settings/Levels.json";
  Write("project.json", R"({"scenes": ["Game"]})");
  Write("templates/Scripted.json", std::string(R"({"kind": "template", "root": {"name": "Scripted", "components": [
    {"type": "ScriptedMiniGame", "fields": {"revivable": )") + (revivable ? "true" : "false") + "}}]}}");
  std::string items;
  for (int slot = 1; slot <= 4; ++slot) {
    std::string file = "settings/Level" + std::to_string(slot) + ".json";
    Write(file, R"({"kind": "settings", "type": "LevelData", "fields": {"Level": "Level)" + std::to_string(slot) +
                    R"(", "MiniGame": "templates/Scripted.json"}})");
    // The comma goes before the second and later names, so the joined list is valid JSON without a
    // trailing comma.
    items += (slot > 1 ? ", \"" : "\"") + file + "\"";
  }
  Write("settings/Levels.json", R"({"kind": "settings", "type": "LevelsContainer", "fields": {"items": [)" + items + "]}}");
}

// The game scope is the project's child and ends first. It is null when Build never ran.
LevelStage::~LevelStage() {
  if (game) game->End();
  project.End();
}

void LevelStage::Write(const std::string& path, const std::string& text) {
  std::filesystem::path file = assets / path;
  std::filesystem::create_directories(file.parent_path());
  // The temporary stream closes at the end of the statement, so the file is complete when Write
  // returns.
  std::ofstream(file) << text;
}

void LevelStage::PlayInEverySlot(const std::string& templatePath) {
  levels = std::make_shared<LevelsContainer>();
  for (LevelId slot : {LevelId::Level1, LevelId::Level2, LevelId::Level3, LevelId::Level4}) {
    auto data = std::make_shared<LevelData>();
    data->Level = slot;
    data->MiniGame = pv::assets::TemplateRef(content, templatePath);
    levels->items.push_back(data);
  }
}

void LevelStage::Build(int level) {
  ProjectBase base(*this);
  PalvexUserProfileInstaller profileInstaller;
  pv::di::Installer* projectInstallers[] = {&base, &profileInstaller};
  project.Build(projectInstallers);
  // Set between the two scopes, so the level is in the saves before a controller can start one.
  saves.GetData<UserData>().Level = level;
  GameBase gameBase(*this);
  std::vector<pv::di::Installer*> installers{&gameBase};
  // Extra installers follow the base one and can rely on its bindings.
  installers.insert(installers.end(), gameInstallers.begin(), gameInstallers.end());
  game = std::make_unique<pv::di::DiContainer>("Game", &project);
  game->SetHierarchy(engine->scenes().activeScene());
  game->Build(installers);
}

int LevelStage::savedLevel() const {
  // A fresh container on the same folder reads what is on disk, not the values `saves` holds in
  // memory.
  DataContainer reread(engine.dataDir() / "Saves");
  reread.RegisterSaveable(UserData{});
  return reread.GetData<UserData>().Level;
}

}  // namespace palvex::testing
