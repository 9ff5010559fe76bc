// Content checks of the lifting game, registered with the content validator: the layouts (at least
// one, none empty, none longer than the mini-game's box positions) and the references the machine
// cannot play without (a box's markers, the forklift's forks, the marker's transform, the two box
// templates, each with a FallenCargo on its root).
#include <string>

#include "game/minigames/lifting_forklift/fallen_cargo.h"
#include "game/minigames/lifting_forklift/lifting_forklift.h"
#include "game/minigames/lifting_forklift/lifting_forklift_mini_game.h"
#include "game/minigames/lifting_forklift/lifting_installers.h"
#include "platform/assets/registry.h"
#include "platform/assets/validator.h"

namespace palvex {
namespace {

using pv::assets::CheckContext;

// Reports each of the named references that is not set.
void RequireSet(const std::string& file, const std::string& path, CheckContext& context,
                std::initializer_list<std::pair<const char*, bool>> fields) {
  // The loop does not stop at the first gap, so one run reports every unset field of a component.
  // An unset realFork on a forklift at path P is reported at P/fields/realFork.
  for (const auto& [name, set] : fields) {
    if (!set) context.Report(file, path + "/fields/" + name, "expected a reference, the field is not set");
  }
}

// Searches the built object tree for the three component types and reports each gap under the path
// of the component that has it. A template with none of them produces no report, so the check can
// be run on templates of any kind.
void CheckMachine(const pv::assets::Template& source, pv::SceneObject& root, CheckContext& context) {
  const std::string& file = source.assetPath();
  for (FallenCargo* box : root.GetComponentsInChildren<FallenCargo>(true)) {
    RequireSet(file, CheckContext::PathOf(root, *box), context,
               {{"animator", bool(box->animator)}, {"preparationPoint", bool(box->preparationPoint)},
                {"startLiftingPoint", bool(box->startLiftingPoint)}, {"endLiftingPoint", bool(box->endLiftingPoint)}});
  }
  for (LiftingForklift* forklift : root.GetComponentsInChildren<LiftingForklift>(true)) {
    RequireSet(file, CheckContext::PathOf(root, *forklift), context,
               {{"realFork", bool(forklift->realFork)}, {"markerFork", bool(forklift->markerFork)}});
  }
  for (MarkerFork* marker : root.GetComponentsInChildren<MarkerFork>(true)) {
    RequireSet(file, CheckContext::PathOf(root, *marker), context, {{"currTransform", bool(marker->currTransform)}});
  }
}

// Reports carry the path of the mini-game's field that refers to the box, not a path inside the
// box template, so they lead to the reference that needs attention.
void CheckBoxTemplate(const std::shared_ptr<const pv::assets::Template>& box, const std::string& file,
                      const std::string& path, CheckContext& context) {
  // Returning here also keeps the dereference below from meeting an empty pointer.
  if (!box) return context.Report(file, path, "expected a box template, the field is not set");
  // Components can be asked for only on a built object, so the template is built for the length of
  // this callback. Only the root is asked: a FallenCargo on a child does not count.
  context.WithBuilt(*box, [&](pv::SceneObject& root) {
    if (!root.GetComponent<FallenCargo>()) context.Report(file, path, "expected a template with a FallenCargo on its root");
  });
}

// Applies to templates with the mini-game on their root. The two box templates are checked before
// the settings are looked up, so their reports appear even if the layout comparison cannot be
// made.
void CheckMiniGame(const pv::assets::Template& source, pv::SceneObject& root, CheckContext& context) {
  auto* game = root.GetComponent<LiftingForkliftMiniGame>();
  if (!game) return;
  const std::string& file = source.assetPath();
  std::string path = CheckContext::PathOf(root, *game) + "/fields/";
  CheckBoxTemplate(game->bigBox, file, path + "bigBox", context);
  CheckBoxTemplate(game->normalBox, file, path + "normalBox", context);
  auto* installer = root.GetComponent<LiftingForkliftMiniGameInstaller>();
  // Each link of the chain is tested before the next is followed. A gap ends the check without a
  // report, as there are then no layouts to compare.
  if (!installer || !installer->settingsInstaller || !installer->settingsInstaller->forkliftSettings) return;
  const LiftingForkliftSettings& settings = *installer->settingsInstaller->forkliftSettings;
  for (size_t i = 0; i < settings.levels.size(); ++i) {
    size_t boxes = settings.levels[i].boxes.size();
    // Equal counts pass: with 5 positions a layout of 5 boxes is accepted and one of 6 is
    // reported. The report is filed against the settings asset, and its text names the template
    // the limit came from.
    if (boxes > game->boxesPosition.size()) {
      context.Report(settings.assetPath(), "/fields/levels/" + std::to_string(i) + "/boxes",
                     "expected at most " + std::to_string(game->boxesPosition.size()) + " boxes (the positions of '" +
                         file + "'), found " + std::to_string(boxes));
    }
  }
}

}  // namespace
}  // namespace palvex

// Covers what can be judged from the settings asset alone. The upper limit on boxes is left to
// CheckMiniGame, because the positions belong to the template. With no layouts the loop does not
// run, so the asset gets a single report.
PV_REGISTER_SETTINGS_CHECK(palvex::LiftingForkliftSettings,
                           [](const palvex::LiftingForkliftSettings& settings, pv::assets::CheckContext& context) {
                             if (settings.levels.empty()) context.Report(settings.assetPath(), "/fields/levels", "expected at least one layout");
                             for (size_t i = 0; i < settings.levels.size(); ++i) {
                               if (settings.levels[i].boxes.empty()) {
                                 context.Report(settings.assetPath(), "/fields/levels/" + std::to_string(i) + "/boxes",
                                                "expected at least one box");
                               }
                             }
                           });
PV_REGISTER_TEMPLATE_CHECK(pv::assets::CheckDepth::Quick, [](const pv::assets::Template& source, pv::SceneObject& root,
                                                             pv::assets::CheckContext& context) {
  // The two checks are independent: a template may hold machine parts, the mini-game or both.
  palvex::CheckMachine(source, root, context);
  palvex::CheckMiniGame(source, root, context);
});
