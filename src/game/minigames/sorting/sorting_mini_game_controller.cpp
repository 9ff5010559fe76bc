/*
 * Turns the mini-game's events into play: the start event builds the level, and each pointer-up
 * passes through the lock, the tutorial filter and the tutorial's progress before it reaches a
 * pallet. A first tap selects and a second one moves a box or deselects. A move locks input until
 * the box lands; the landing callback unlocks it and then looks for a win, which locks it for
 * good. Tutorial progress lives in two places that advance together, tutorStep_ and the active
 * state of the hint objects.
 */
#include "game/minigames/sorting/sorting_mini_game_controller.h"

#include <algorithm>
#include <cmath>

#include "core/cancellation_source_root.h"
#include "game/levels/haptic_broker.h"
#include "game/levels/utilities.h"
#include "platform/engine/scene_object.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics_world.h"
#include "platform/render/camera.h"
#include "platform/tasks/waits.h"

namespace palvex {

namespace {

void Vibrate() { HapticBroker::Vibrate(pv::sdk::HapticType::LightImpact); }

// The result goes out after the pause unless the mini-game is gone or the application stops first.
pv::Task<void> EndGameAfterPause(pv::Handle<SortingMiniGame> mediator, pv::CancellationToken token) {
  co_await pv::Delay(SortingMiniGameController::kEndDelayMs, token);
  if (mediator) mediator->EndGame(true, 0, 100, "", 1, "");
}

}  // namespace

SortingMiniGameController::SortingMiniGameController(SortingMiniGame& mediator, const SortingMiniGameSettings& settings,
                                                     pv::di::DiContainer& diContainer, BoxFactory& factory)
    : mediator_(mediator), settings_(settings), diContainer_(diContainer), factory_(factory) {}

void SortingMiniGameController::Initialize() {
  // Taken before any event can arrive, because the pause before the result is cancelled through
  // this token.
  token_ = CancellationSourceRoot::Token();
  onPointerDown_ = mediator_.PointerDownEvent.Subscribe([this](pv::Vec2 point) { OnPointerDown(point); });
  onPointerUp_ = mediator_.PointerUpEvent.Subscribe([this](pv::Vec2 point) { OnPointerUp(point); });
  onStartGame_ = mediator_.StartGameEvent.Subscribe([this] { OnStartGame(); });
  onContinueGame_ = mediator_.ContinueGameEvent.Subscribe([this] { OnContinueGame(); });
  factory_.SetParent(mediator_.transform());
}

void SortingMiniGameController::Dispose() {
  isStarted_ = false;
  mediator_.PointerDownEvent.Unsubscribe(onPointerDown_);
  mediator_.PointerUpEvent.Unsubscribe(onPointerUp_);
  mediator_.StartGameEvent.Unsubscribe(onStartGame_);
  mediator_.ContinueGameEvent.Unsubscribe(onContinueGame_);
}

int SortingMiniGameController::LevelIndex(int subLevel, int count) { return Utilities::SubLevelIndex(subLevel, count); }

void SortingMiniGameController::OnStartGame() {
  isStarted_ = true;
  PrepareLevel();
}

// Steps count from 1 to 4 while kStepNames counts from 0, so step 3 reads kStepNames[2]; other
// values would index outside the array.
bool SortingMiniGameController::NeedShow(int step) const { return mediator_.GameStorage().NeedShowTutorial(kStepNames[step - 1]); }

void SortingMiniGameController::PrepareLevel() {
  // Checked before the index is worked out, so LevelIndex is not asked to choose among zero
  // levels.
  if (settings_.levels.empty()) throw std::logic_error("SortingMiniGameController::PrepareLevel(): the settings list no level to play");
  int index = LevelIndex(mediator_.GameStorage().CurrentSubLevel(), int(settings_.levels.size()));
  pv::SceneObject& level = diContainer_.InstantiateTemplate(settings_.levels[index].assetPath(), &mediator_.transform());
  SortingLevel* sortingLevel = level.GetComponent<SortingLevel>();
  if (!sortingLevel) {
    throw std::logic_error("SortingMiniGameController::PrepareLevel(): '" + settings_.levels[index].assetPath() +
                           "' has no SortingLevel on its root");
  }
  activeLevel_ = pv::HandleOf(*sortingLevel);
  FrameRow(sortingLevel->PalletsView());
  for (PalletView* view : sortingLevel->PalletsView()) {
    auto pallet = std::make_unique<PalletController>(*view, factory_);
    pallet->Initialize();
    pallets_.push_back(std::move(pallet));
  }
  for (SortingTutorial* hint : sortingLevel->Tutorials()) tutorials_.push_back(pv::HandleOf(*hint));
  // TutorialIsActive reads the objects' own state, so a hint the template left visible would count
  // as a step in progress and be completed by the first tap. All four are hidden before hint 1 is
  // shown below.
  for (int id = 1; id <= 4; ++id) TutorialActivity(id, false);

  IMiniGameStorage& storage = mediator_.GameStorage();
  // One unfinished step is enough to reset all four: with steps 1 and 2 done and 3 open, the
  // player is guided from hint 1 again, in line with tutorStep_, which starts at 0.
  if (NeedShow(1) || NeedShow(2) || NeedShow(3) || NeedShow(4)) {
    for (const char* step : kStepNames) storage.ResetTutorial(step);
  }
  if (NeedShow(1) && GetTutorById(1)) {
    isTutorLevel_ = true;
    TutorialActivity(1, true);
  }
}

// The field of view is vertical, so its half-angle tangent times the aspect gives the half width
// seen per unit of distance. With halfTan 0.5, a pallet 3 units aside and 6 ahead needs (3 + 1.1)
// / 0.5 = 8.2 units of distance, so the camera backs off 2.2. The largest need in the row wins,
// and because backOff starts at 0 the camera never moves closer.
void SortingMiniGameController::FrameRow(const std::vector<PalletView*>& pallets) const {
  pv::render::Camera* camera = mediator_.GameCamera();
  if (!camera || pallets.empty() || camera->projection != pv::render::Projection::Perspective) return;
  constexpr float kMargin = 1.1f;  // world units beside the outer pallets: a box and a little air
  pv::Transform& eye = camera->transform();
  pv::Vec3 forward = eye.forward();
  pv::Vec3 right = eye.right();
  float halfTan = std::tan(camera->fieldOfView * 0.5f * pv::math::kDeg2Rad) * camera->aspect();
  // How far each pallet must be in front of the camera for its side of the row to fit.
  float backOff = 0;
  for (PalletView* view : pallets) {
    pv::Vec3 offset = view->transform().position() - eye.position();
    float across = std::abs(glm::dot(offset, right)) + kMargin;
    backOff = std::max(backOff, across / halfTan - glm::dot(offset, forward));
  }
  if (backOff > 0) eye.SetPosition(eye.position() - forward * backOff);
}

PalletController* SortingMiniGameController::PalletUnderTap(pv::Vec2 point) const {
  pv::render::Camera* camera = mediator_.GameCamera();
  if (!camera) return nullptr;
  pv::render::Ray ray = camera->ScreenPointToRay(point);
  auto hit = pv::physics::Attach(mediator_.engine()).Raycast(ray.origin, ray.direction);
  if (!hit || !hit->collider) return nullptr;
  // The view is looked up on the very object that holds the collider; a hit on anything else
  // counts as no pallet.
  PalletView* view = hit->collider->sceneObject().GetComponent<PalletView>();
  return view ? view->Controller() : nullptr;
}

SortingTutorial* SortingMiniGameController::GetTutorById(int id) const {
  for (const auto& hint : tutorials_) {
    if (hint && hint->Id() == id) return hint.get();
  }
  return nullptr;
}

void SortingMiniGameController::TutorialActivity(int id, bool status) {
  if (SortingTutorial* hint = GetTutorById(id)) hint->sceneObject().SetActive(status);
}

bool SortingMiniGameController::TutorialIsActive(int id) const {
  SortingTutorial* hint = GetTutorById(id);
  return hint && hint->sceneObject().activeSelf();
}

void SortingMiniGameController::OnPointerUp(pv::Vec2 point) {
  // Leaves before the tutorial advances, so a tap made while a box travels does not use up a step.
  if (gameplayLocked_) return;
  PalletController* pallet = PalletUnderTap(point);
  // tutorStep_ counts completed hints and indexes kTutorialPallets: at 1 only pallet 3 is
  // accepted. After the fourth step it is 4, and the range test, which must come before the
  // lookup, lets every tap through.
  if (isTutorLevel_ && tutorStep_ <= 3 && (!pallet || pallet->ID() != kTutorialPallets[tutorStep_])) return;
  AdvanceTutorial();
  if (pallet) PointerUpOnPallet(*pallet);
}

// Each shown hint is completed before the next is considered, so one tap completes the current
// hint and shows the next; outside the tutorial every step is complete and nothing happens.
void SortingMiniGameController::AdvanceTutorial() {
  IMiniGameStorage& storage = mediator_.GameStorage();
  auto complete = [&](int id) {
    if (!TutorialIsActive(id)) return;
    TutorialActivity(id, false);
    storage.TutorialComplete(kStepNames[id - 1]);
    ++tutorStep_;
  };
  complete(1);
  complete(2);
  if (NeedShow(2)) TutorialActivity(2, true);
  complete(3);
  // Step 3 is still open while hint 2 is on screen, so the earlier hints' visibility holds it
  // back. The first tap swaps hint 1 for 2 and stops there; the second hides 2 and shows 3.
  if (!TutorialIsActive(1) && !TutorialIsActive(2) && NeedShow(3)) TutorialActivity(3, true);
  complete(4);
  if (!TutorialIsActive(1) && !TutorialIsActive(2) && !TutorialIsActive(3) && NeedShow(4)) TutorialActivity(4, true);
}

void SortingMiniGameController::PointerUpOnPallet(PalletController& pallet) {
  if (gameplayLocked_) return;
  if (!selectedPallet_) {
    Vibrate();
    pallet.Select();
    selectedPallet_ = &pallet;
  } else if (selectedPallet_ == &pallet) {
    Vibrate();
    DeselectAll();
  } else if (!pallet.IsFull() && !selectedPallet_->boxes().empty()) {
    MoveBoxBetweenPallets(pallet);
  }
}

void SortingMiniGameController::DeselectAll() {
  for (const auto& pallet : pallets_) pallet->Deselect();
  selectedPallet_ = nullptr;
}

void SortingMiniGameController::MoveBoxBetweenPallets(PalletController& target) {
  std::unique_ptr<BoxController> box = selectedPallet_->Pop();
  // Locked before Push, since the callback passed to it is what unlocks; setting the lock
  // afterwards could override an unlock that had already happened.
  gameplayLocked_ = true;
  selectedPallet_ = nullptr;
  target.Push(std::move(box), [alive = lifetime_.Watch(), this] {
    // The callback may run after the controller is gone, so no member is touched before this test.
    if (alive.expired()) return;
    Vibrate();
    // Unlocking comes before the win check because a win locks again; the other way round, taps
    // would work during the celebration.
    gameplayLocked_ = false;
    CheckWinCondition();
  });
}

void SortingMiniGameController::CheckWinCondition() {
  auto complete = std::count_if(pallets_.begin(), pallets_.end(), [](const auto& p) { return p->IsComplete(); });
  // Exactly one pallet must be left over: of five pallets, four complete ones win. The signed size
  // keeps the subtraction valid for an empty list, where 0 is compared with -1.
  if (complete != std::ssize(pallets_) - 1) return;
  for (const auto& pallet : pallets_) pallet->FinishAnimation();
  gameplayLocked_ = true;
  EndGameAfterPause(pv::HandleOf(mediator_), token_);
}

}  // namespace palvex
