// The content validator's checks of the loading game, so that a template or settings asset that
// would stop the game in play is refused with its file and JSON path instead: every reference the
// forklift and the rack use, the installer's two control objects, a collider on each panel button,
// and positive speeds (durations are distances over them).
#include <string>
#include <utility>
#include <vector>

#include "game/minigames/loading_forklift/loading_forklift.h"
#include "game/minigames/loading_forklift/loading_forklift_installers.h"
#include "game/minigames/loading_forklift/panel_button.h"
#include "game/minigames/loading_forklift/steering_wheel.h"
#include "platform/assets/validator.h"
#include "platform/engine/scene_object.h"
#include "platform/physics/collider.h"

namespace palvex {
namespace {

using pv::assets::CheckContext;

// Reports each unset field separately instead of stopping at the first, so one validation run
// lists them all. The path ends in the field's name, for example /fields/fork.
void RequireSet(const std::string& file, const std::string& component, std::vector<std::pair<const char*, bool>> fields,
                CheckContext& context) {
  for (const auto& [field, set] : fields) {
    if (!set) context.Report(file, component + "/fields/" + field, "expected a reference to an object of this template");
  }
}

void CheckLoadingTemplate(const pv::assets::Template& source, pv::SceneObject& root, CheckContext& context) {
  const std::string& file = source.assetPath();
  // LoadingForklift uses fork, leftPoint and rightPoint without testing them. An unset forkOrigin
  // would fail more quietly: CheckIsInDistance returns early, isInRange stays false, and a press
  // could then only end in the lunge.
  for (LoadingForklift* forklift : root.GetComponentsInChildren<LoadingForklift>(true)) {
    RequireSet(file, CheckContext::PathOf(root, *forklift),
               {{"fork", bool(forklift->fork)}, {"storageRack", bool(forklift->storageRack)}, {"leftPoint", bool(forklift->leftPoint)},
                {"rightPoint", bool(forklift->rightPoint)}, {"forkOrigin", bool(forklift->forkOrigin)}},
               context);
  }
  for (StorageRack* rack : root.GetComponentsInChildren<StorageRack>(true)) {
    RequireSet(file, CheckContext::PathOf(root, *rack),
               {{"faceLimitPoint", bool(rack->faceLimitPoint)}, {"topLimitPoint", bool(rack->topLimitPoint)},
                {"bottomLimitPoint", bool(rack->bottomLimitPoint)}, {"topGameOverPoint", bool(rack->topGameOverPoint)},
                {"unloadingPoint", bool(rack->unloadingPoint)}, {"bottomGameOverPoint", bool(rack->bottomGameOverPoint)},
                {"boundaryPoint", bool(rack->boundaryPoint)}},
               context);
  }
  for (PanelButton* button : root.GetComponentsInChildren<PanelButton>(true)) {
    if (button->sceneObject().GetComponentsInChildren<pv::physics::Collider>(true).empty()) {
      // The path names the object rather than the PanelButton, because the object or one of its
      // children is what lacks the collider.
      context.Report(file, CheckContext::PathOf(root, button->sceneObject()),
                     "expected a collider on the button's object or below it: presses find the button by ray cast");
    }
  }
  // Looks on the root alone, unlike the searches above, and a template whose root has no installer
  // passes this part.
  if (auto* installer = root.GetComponent<LoadingForkliftMiniGameInstaller>()) {
    std::string path = CheckContext::PathOf(root, *installer) + "/fields/";
    if (!installer->settingsInstaller) context.Report(file, path + "settingsInstaller", "expected the game's settings installer");
    // The handle is tested before GetComponent is called through it. An unset field and an object
    // without the component give the same report, matching the two cases in which the installer's
    // ComponentOf throws.
    if (!installer->button || !installer->button->GetComponent<PanelButton>()) {
      context.Report(file, path + "button", "expected an object with a PanelButton");
    }
    if (!installer->steeringWheel || !installer->steeringWheel->GetComponent<SteeringWheel>()) {
      context.Report(file, path + "steeringWheel", "expected an object with a SteeringWheel");
    }
  }
}

void RequirePositive(const pv::assets::SettingsAsset& asset, std::vector<std::pair<const char*, float>> fields, CheckContext& context) {
  for (const auto& [field, value] : fields) {
    // Written as a negated comparison so that NaN is refused along with zero and negative values;
    // a test for value <= 0 would let NaN through.
    if (!(value > 0)) context.Report(asset.assetPath(), std::string("/fields/") + field, "expected a speed above 0");
  }
}

}  // namespace

PV_REGISTER_TEMPLATE_CHECK(pv::assets::CheckDepth::Quick, CheckLoadingTemplate);

// These are the two speeds LoadingForklift divides by: the first when backing away in Unloaded,
// the second in PlayLeapGameOver. With a speed of 0, an offset of 2 would give an infinite
// duration.
PV_REGISTER_SETTINGS_CHECK(LoadingForkliftSettings, [](const LoadingForkliftSettings& settings, CheckContext& context) {
  RequirePositive(settings, {{"afterUnloadingTweenSpeed", settings.afterUnloadingTweenSpeed}, {"dashSpeed", settings.dashSpeed}}, context);
});

}  // namespace palvex
