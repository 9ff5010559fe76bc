/*
 * Runs one driver level from events and polling. Initialize() subscribes to the mini-game, the
 * loader and the fork button; OnStartGame() then places the pieces, and the loader's cargo events
 * move the progress, the arrow and the camera target on. FixedTick() feeds the joystick to the
 * loader and updates the hints, while Tick() clears racks from the camera's view. Win and loss
 * both go through the EndGame() coroutine, which clears `isPlaying`, waits, then reports to the
 * mini-game.
 */
#include "game/minigames/driver/driver_mini_game_controller.h"

#include <stdexcept>

#include "core/cancellation_source_root.h"
#include "game/levels/haptic_broker.h"
#include "game/minigames/driver/invisible_rack.h"
#include "platform/engine/format.h"
#include "platform/engine/scene_object.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics_world.h"
#include "platform/tasks/waits.h"

namespace palvex::driver {

namespace {

// The hint object's own active flag is the only record of whether it is up. A hint left unset in
// the editor counts as not shown.
bool Shown(pv::SceneObject* hint) { return hint && hint->activeSelf(); }

void Show(pv::SceneObject* hint, bool shown) {
  if (hint) hint->SetActive(shown);
}

float Distance(const pv::Transform& a, const pv::Transform& b) { return glm::distance(a.position(), b.position()); }

}  // namespace

DriverMiniGameController::DriverMiniGameController(DriverMiniGame& mediator, const DriverMiniGameSettings& settings,
                                                   LoaderController& loader, CameraController& camera, PanelJoystick& joystick,
                                                   PanelButton& panelButton, LoaderNavigator& navigator, LoadingZone& loadingZone,
                                                   UnloadingZone& unloadingZone, std::vector<AvailableZone*> availableZones,
                                                   StepsCounter& progressBar)
    : mediator(mediator),
      settings(settings),
      loader(loader),
      camera(camera),
      joystick(joystick),
      panelButton(panelButton),
      navigator(navigator),
      loadingZone(loadingZone),
      unloadingZone(unloadingZone),
      availableZones(std::move(availableZones)),
      progressBar(progressBar) {}

void DriverMiniGameController::Initialize() {
  onStartGame_ = mediator.StartGameEvent.Subscribe([this] { OnStartGame(); });
  onContinueGame_ = mediator.ContinueGameEvent.Subscribe([this] { OnContinueGame(); });
  onCargoLoaded_ = loader.CargoLoaded.Subscribe([this] { OnCargoLoaded(); });
  onCargoUnloaded_ = loader.CargoUnloaded.Subscribe([this] { OnCargoUnloaded(); });
  onRoof_ = loader.RoofOnGround.Subscribe([this] { RoofContact(); });
  onFork_ = panelButton.PressOnButton.Subscribe([this](bool state) { PressForkButton(state); });
  joystick.SetSwipePercent(settings.swipeSidePercent);
  loader.AddNavigator(navigator);
  token = CancellationSourceRoot::Token();
  // Two steps, matching DrawScore(1) on loading and DrawScore(2) on unloading.
  progressBar.InitContainer(2);
  obstacleMask_ = pv::physics::Attach(mediator.engine()).layers().GetMask({"CameraObstacle"});
}

// The handlers capture a raw `this`, so each subscription made in Initialize() needs its
// counterpart here, or a later event would call into a destroyed controller.
void DriverMiniGameController::Dispose() {
  mediator.StartGameEvent.Unsubscribe(onStartGame_);
  mediator.ContinueGameEvent.Unsubscribe(onContinueGame_);
  loader.CargoLoaded.Unsubscribe(onCargoLoaded_);
  loader.CargoUnloaded.Unsubscribe(onCargoUnloaded_);
  loader.RoofOnGround.Unsubscribe(onRoof_);
  panelButton.PressOnButton.Unsubscribe(onFork_);
}

bool DriverMiniGameController::NeedShow(const char* tutorial) const { return mediator.GameStorage().NeedShowTutorial(tutorial); }

void DriverMiniGameController::Complete(const char* tutorial) { mediator.GameStorage().TutorialComplete(tutorial); }

void DriverMiniGameController::OnStartGame() {
  const DriverLevel& layout = settings.LevelFor(mediator.GameStorage().CurrentSubLevel());
  MoveOnPlace(loader, layout.loaderId);
  MoveOnPlace(loadingZone, layout.loadingZoneId);
  MoveOnPlace(unloadingZone, layout.unloadingZoneId);
  // Read only after the zone has been moved; earlier it would give the place the zone had in the
  // template.
  loader.navigatorTarget = loadingZone.transform().position();
  camera.Frame(&loadingZone.sceneObject());
  camera.StarFollow();
  camera.SnapToPose();
  if (NeedShow(kDriveByMark)) {
    Show(mediator.TutorialJoystick(), true);
    // Remembered here because the first use of the joystick completes this tutorial, so storage
    // could no longer tell EndGame() that the level began as a tutorial.
    isTutorLevel = true;
  }
}

void DriverMiniGameController::MoveOnPlace(IZoneCompatible& obj, int id) {
  for (AvailableZone* zone : availableZones) {
    // With duplicate ids the first marker in the list wins; null entries are skipped.
    if (zone && zone->Id() == id) {
      obj.Move(*zone);
      return;
    }
  }
  throw std::runtime_error(pv::Format("Zone with id {0} not founded", id));
}

void DriverMiniGameController::FixedTick() {
  // Until the mini-game has its storage, the hints have nothing to ask.
  if (!mediator.Started()) return;
  if (isPlaying) UpdateHints();
  if (!loader.CloseToWall()) camera.LookForward();
  pv::Vec3 stick = joystick.Position();
  // Runs on after the ending too, since only the hints depend on `isPlaying`. The sideways value
  // changes sign: a stick at (0.5, 1) gives Accelerate(-0.5, 1).
  loader.Accelerate(-stick.x, stick.y);
}

// Only while the level is on: a hint completed after a loss would undo the reset that brings the
// hints back next time.
void DriverMiniGameController::UpdateHints() {
  if (Shown(mediator.TutorialJoystick()) && joystick.IsUsed()) {
    Show(mediator.TutorialJoystick(), false);
    Complete(kDriveByMark);
  }
  // Storage is asked last, once the cheaper tests pass. At distance 9.9 the hint can appear, at 10
  // it cannot. Driving away does not hide it; the fork button does.
  if (!loader.HasCargo() && !Shown(mediator.TutorialForkDown()) && Distance(loader.Transform(), loadingZone.transform()) < kHintDistance &&
      NeedShow(kForkDown)) {
    if (loader.ForkInTop()) {
      Show(mediator.TutorialForkDown(), true);
    } else {
      // The fork is already down, so the player needs no hint and it is completed unseen.
      Complete(kForkDown);
    }
  }
  if (loader.HasCargo() && !Shown(mediator.TutorialForkUp()) && Distance(loader.Transform(), unloadingZone.transform()) < kHintDistance &&
      NeedShow(kForkUp)) {
    // The truck hint has done its job once the loader is near, and gives way before the fork hint
    // can appear.
    if (Shown(mediator.TutorialToTruck())) {
      Show(mediator.TutorialToTruck(), false);
      Complete(kMoveToTruck);
    }
    if (loader.ForkInTop()) {
      Complete(kForkUp);
    } else {
      Show(mediator.TutorialForkUp(), true);
    }
  }
}

void DriverMiniGameController::Tick() {
  HideRackInView(camera.LookAtLoader1());
  HideRackInView(camera.LookAtLoader2());
}

void DriverMiniGameController::HideRackInView(pv::Transform* origin) {
  if (!origin) return;
  auto hit = pv::physics::Attach(mediator.engine()).Raycast(origin->position(), origin->forward(), pv::physics::kInfinity,
                                                            obstacleMask_);
  if (!hit || !hit->collider) return;
  // Hide() is called again on each frame the ray still meets the rack. Obstacles without an
  // InvisibleRack are left as they are.
  if (auto* rack = hit->collider->sceneObject().GetComponent<InvisibleRack>()) rack->Hide();
}

void DriverMiniGameController::PressForkButton(bool state) {
  // A press during the movement is dropped whole, so the button's state, the hints and the fork
  // change together or not at all.
  if (loader.ForkIsMoving()) return;
  if (Shown(mediator.TutorialForkDown())) {
    Complete(kForkDown);
    Show(mediator.TutorialForkDown(), false);
  }
  if (Shown(mediator.TutorialForkUp())) {
    Complete(kForkUp);
    Show(mediator.TutorialForkUp(), false);
  }
  panelButton.SwitchState();
  loader.MoveFork(state);
}

void DriverMiniGameController::OnCargoLoaded() {
  HapticBroker::Vibrate(pv::sdk::HapticType::LightImpact);
  progressBar.DrawScore(1);
  unloadingZone.ArrowActivity(true);
  camera.Frame(&unloadingZone.sceneObject());
  // Reported with the result: a loss before this point names "pick_up_cargo", one after it names
  // this step.
  stepName = "load_cargo_to_truck";
  if (NeedShow(kMoveToTruck)) Show(mediator.TutorialToTruck(), true);
}

void DriverMiniGameController::TruckContact(bool inside) {
  // An empty loader may touch the truck without consequence.
  if (!loader.HasCargo()) return;
  joystick.ChangeInteractable(false);
  if (inside) {
    // No win is declared here; that follows from the loader's CargoUnloaded event.
    loader.CargoInsideTruck();
  } else {
    EndGame(false, kLossDelayMs, "hit_cargo_on_truck");
  }
}

void DriverMiniGameController::OnCargoUnloaded() {
  HapticBroker::Vibrate(pv::sdk::HapticType::LightImpact);
  progressBar.DrawScore(2);
  unloadingZone.ArrowActivity(false);
  panelButton.ChangeInteractable(false);
  EndGame(true, kWinDelayMs, "");
}

// The blast plays even if the level is already decided: a bomb hit during the 2 s after a win
// still throws the loader, but EndGame() returns at once and the win stands.
void DriverMiniGameController::BombContact(Bomb& bomb) {
  HapticBroker::Vibrate(pv::sdk::HapticType::MediumImpact);
  loader.HideAdditionalWheels();
  loader.Explosion(bomb.transform().position());
  EndGame(false, kLossDelayMs, "bomb_contact");
}

void DriverMiniGameController::RoofContact() {
  loader.HideAdditionalWheels();
  EndGame(false, kLossDelayMs, "loader_fell_on_side");
}

// `failReason` is taken by value so that the coroutine holds its own copy across the wait.
pv::Task<void> DriverMiniGameController::EndGame(bool status, int delay, std::string failReason) {
  if (!isPlaying) co_return;
  if (!status && isTutorLevel) {
    IMiniGameStorage& storage = mediator.GameStorage();
    for (const char* tutorial : {kMoveToTruck, kForkUp, kForkDown, kDriveByMark}) storage.ResetTutorial(tutorial);
  }
  // Cleared before the wait, so a second ending arriving during the delay is ignored.
  isPlaying = false;
  camera.StopFollow();
  joystick.ChangeInteractable(false);
  // The mini-game (and this controller with its scope) may be gone when the wait ends.
  pv::Handle<DriverMiniGame> game = pv::HandleOf(mediator);
  auto alive = lifetime_.Watch();
  co_await pv::Delay(delay, token);
  // Checked before `stepName` is read, as that is a member of the controller. The mini-game has
  // its own handle because the two can end separately.
  if (alive.expired() || !game) co_return;
  game->EndGame(status, 0, 100, stepName, 0, failReason);
}

}  // namespace palvex::driver
