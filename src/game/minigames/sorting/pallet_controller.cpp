/*
 * Keeps a pallet's boxes in a vector whose last element is the top one, and derives their heights
 * from its size and indices. Ownership moves with the unique_ptr: Pop gives a box up and Push
 * takes one in. Tween callbacks run later, when the pallet may be gone, so those that use it hold
 * its handle and test it first.
 */
#include "game/minigames/sorting/pallet_controller.h"

#include <stdexcept>

#include "game/levels/haptic_broker.h"
#include "platform/engine/scene_object.h"

namespace palvex {

namespace {
constexpr float kJumpHeight = 1.0f;
constexpr float kJumpTime = 0.2f;
constexpr float kRippleStep = 0.05f;
}  // namespace

PalletController::PalletController(PalletView& view, BoxFactory& factory) : view_(pv::HandleOf(view)), factory_(factory) {
  boxes_.reserve(BoxOnPallet);
  view.SetController(*this);
}

void PalletController::Initialize() {
  for (BoxType type : view_->StartupStack()) {
    std::unique_ptr<BoxController> box = factory_.Create(type);
    if (!box) break;
    BoxController& placed = *box;
    // The box joins the vector before it is placed, because MoveBoxToTop takes the slot from the
    // size: the third box makes size 3, index 2, height 1.1.
    boxes_.push_back(std::move(box));
    placed.SetParent(view_->transform());
    MoveBoxToTop(placed, false, nullptr);
  }
}

int PalletController::ID() const { return view_ ? view_->ID() : 0; }

sorting::Stack PalletController::Types() const {
  sorting::Stack types;
  for (const auto& box : boxes_) types.push_back(box->Type());
  return types;
}

bool PalletController::IsComplete() const { return sorting::IsComplete(Types()); }

void PalletController::MoveBoxToTop(BoxController& box, bool animation, std::function<void()> onComplete) {
  box.Move({0, SlotHeight(int(boxes_.size()) - 1), 0}, animation, std::move(onComplete), kMoveTime);
}

void PalletController::MoveBoxOverRoof(BoxController& box, bool animation, std::function<void()> onComplete) {
  box.Move({0, HoverHeight(), 0}, animation, std::move(onComplete), kMoveTime);
}

void PalletController::Select(std::function<void()> onComplete) {
  if (!boxes_.empty()) MoveBoxOverRoof(*boxes_.back(), true, std::move(onComplete));
}

void PalletController::Deselect() {
  if (!boxes_.empty()) MoveBoxToTop(*boxes_.back(), true, nullptr);
}

std::unique_ptr<BoxController> PalletController::Pop() {
  if (boxes_.empty()) throw std::logic_error("PalletController::Pop(): the pallet holds no box");
  MoveBoxOverRoof(*boxes_.back(), false, nullptr);
  std::unique_ptr<BoxController> box = std::move(boxes_.back());
  boxes_.pop_back();
  return box;
}

void PalletController::Push(std::unique_ptr<BoxController> box, std::function<void()> onComplete) {
  BoxController& moving = *box;
  // The box counts from here on, while it is still sliding, so IsFull and IsComplete already
  // include it.
  boxes_.push_back(std::move(box));
  moving.SetParent(view_->transform());
  // Every move of the box kills its earlier ones, so the drop only runs while the box is still ours.
  MoveBoxOverRoof(moving, true, [self = handle(), &moving, onComplete = std::move(onComplete)]() mutable {
    if (self) self->MoveBoxToTop(moving, true, std::move(onComplete));
  });
}

void PalletController::FinishAnimation() {
  if (boxes_.empty()) return;
  auto ripple = [self = handle()] {
    if (!self) return;
    for (int i = 0; i < int(self->boxes_.size()); ++i) {
      self->boxes_[i]->Move({0, SlotHeight(i), 0}, true, [] { HapticBroker::Vibrate(pv::sdk::HapticType::LightImpact); },
                            kJumpTime, kRippleStep * float(i));
    }
  };
  // The boxes jump together for the same 0.2 s, and only the bottom one carries the ripple, so it
  // starts once. The fourth box then waits 3 × 0.05 = 0.15 s and falls for 0.2 s, landing 0.55 s
  // after the start.
  for (int i = 0; i < int(boxes_.size()); ++i) {
    BoxController& box = *boxes_[i];
    box.Move({0, box.Position().y + kJumpHeight, 0}, true, i == 0 ? std::function<void()>(ripple) : nullptr, kJumpTime);
  }
}

}  // namespace palvex
