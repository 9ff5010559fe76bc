/*
 * Builds sorting levels out of short text boards and reads the running scene back for a test to
 * check. UseLevels turns each board into a level template and points the settings file at those
 * templates, so it has to run before the Start that should play them. Start stores the sub-level
 * and launches. The other methods search the live scene under root_ on each call, so they need a
 * launched game.
 */
#include "sorting_stage.h"

#include "game/minigames/sorting/box_controller.h"
#include "game/minigames/sorting/sorting_level.h"
#include "game/minigames/sorting/sorting_mini_game_controller.h"
#include "platform/render/camera.h"

namespace palvex::testing {

SortingStage::SortingStage()
    : MiniGameStage({.templatePath = "templates/sorting/SortingMiniGame.json",
                     .copied = {"project.json", "templates/sorting", "settings/sorting"}}) {
  // Copies the whole array, so a step added to kStepNames is picked up here unchanged.
  storage.tutorialSteps = {std::begin(SortingMiniGameController::kStepNames), std::end(SortingMiniGameController::kStepNames)};
}

void SortingStage::UseLevels(const std::vector<std::string>& boards, bool withHints) {
  static const char* colours[] = {"", "Red", "Green", "Blue", "Yellow"};
  std::string list;
  for (size_t level = 0; level < boards.size(); ++level) {
    std::string pallets;
    int id = 1;
    // The extra comma ends the last pallet too: "RRR,GG" becomes "RRR,GG," and the loop finds two
    // pallets. An empty board still gives one pallet without boxes.
    std::string board = boards[level] + ",";
    for (size_t start = 0, comma; (comma = board.find(',', start)) != std::string::npos; start = comma + 1, ++id) {
      std::string fields = "\"id\": " + std::to_string(id);
      for (size_t i = start; i < comma; ++i) {
        // A letter outside RGBY gives npos, which wraps to 0 when 1 is added and so picks the
        // empty colour; 'G' gives 2, "Green".
        int c = std::string("RGBY").find(board[i]) + 1;
        fields += ", \"box" + std::to_string(i - start + 1) + "\": \"" + colours[c] + "\"";
      }
      // Pallets stand 2 apart from x = -3 (ids 1, 2, 3 at -3, -1, 1), so the 1.3 wide colliders
      // don't overlap.
      pallets += std::string(pallets.empty() ? "" : ",") + R"({"name": "Pallet)" + std::to_string(id) +
                 R"(", "position": [)" + std::to_string(2.0 * (id - 1) - 3) + R"(, 0.28, 0], "components": [
        {"type": "PalletView", "fields": {)" + fields + R"(}},
        {"type": "BoxCollider", "fields": {"center": [0, 1.25, 0], "size": [1.3, 3.1, 1.3]}}]})";
    }
    if (withHints && level == 0) {
      for (int hint = 1; hint <= 4; ++hint) {
        pallets += R"(, {"name": "Hint)" + std::to_string(hint) + R"(", "components": [{"type": "SortingTutorial", "fields": {"id": )" +
                   std::to_string(hint) + "}}]}";
      }
    }
    std::string path = "templates/sorting/levels/Test" + std::to_string(level + 1) + ".json";
    Write(path, R"({"kind": "template", "root": {"name": "Test)" + std::to_string(level + 1) +
                    R"(", "components": [{"type": "SortingLevel"}], "children": [)" + pallets + "]}}");
    list += (list.empty() ? "\"" : ", \"") + path + "\"";
  }
  Write("settings/sorting/SortingMiniGameSettings.json",
        R"({"kind": "settings", "type": "SortingMiniGameSettings", "fields": {"levels": [)" + list + "]}}");
}

SortingMiniGame& SortingStage::Start(int subLevel) {
  storage.subLevel = subLevel;
  return Launch();
}

pv::Vec2 SortingStage::ScreenPointOf(int palletId) {
  pv::render::Camera* camera = game_->GameCamera();
  // The point is 0.6 up in the pallet's own space, inside the collider UseLevels writes, which
  // spans -0.3 to 2.8 in height.
  pv::Vec3 centre = Pallet(palletId).view()->transform().TransformPoint({0, 0.6f, 0});
  pv::Vec3 screen = camera->WorldToScreenPoint(centre);
  return {screen.x, screen.y};
}

PalletController& SortingStage::Pallet(int palletId) {
  for (PalletView* view : root_->GetComponentsInChildren<PalletView>()) {
    // Views without a controller are passed over, so the reference returned is never to a null
    // one.
    if (view->ID() == palletId && view->Controller()) return *view->Controller();
  }
  throw std::logic_error("SortingStage::Pallet(): no pallet " + std::to_string(palletId));
}

std::string SortingStage::Board() {
  std::string board;
  for (PalletView* view : root_->GetComponentsInChildren<SortingLevel>().front()->PalletsView()) {
    if (!board.empty()) board += ",";
    // The type's number is the index into the letters, so this string must follow the order of
    // BoxType; 0 shows as '?'.
    for (BoxType type : view->Controller()->Types()) board += "?RGBY"[int(type)];
  }
  return board;
}

std::vector<int> SortingStage::ShownHints() {
  std::vector<int> shown;
  for (SortingTutorial* hint : root_->GetComponentsInChildren<SortingTutorial>(true)) {
    if (hint->sceneObject().activeSelf()) shown.push_back(hint->Id());
  }
  return shown;
}

std::string SortingStage::levelName() { return root_->GetComponentsInChildren<SortingLevel>().front()->sceneObject().name(); }

}  // namespace palvex::testing
