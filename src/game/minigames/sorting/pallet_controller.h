// PalletController: the plain object that drives one pallet of the sorting game: its stack of up
// to four boxes (bottom first), lifting the top box when the pallet is selected, handing it over
// and taking one in, and the celebration at the end of a won game. The rules of play (what a tap
// does, when the game is won) are the mini-game controller's; this only offers the operations.
//
// Heights are local to the pallet: the top box's slot is 0.55 × (boxes − 1); the hover height,
// just above a full stack, is 0.55 × 4 = 2.2. Moves take 0.3 s unless said otherwise.
// Depends on platform/tween (through BoxController), HapticBroker, BoxFactory and PalletView.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "game/minigames/sorting/box_controller.h"
#include "game/minigames/sorting/box_factory.h"
#include "game/minigames/sorting/pallet_view.h"
#include "game/minigames/sorting/sorting_rules.h"
#include "platform/engine/handle.h"

namespace palvex {

class PalletController {
 public:
  static constexpr int BoxOnPallet = sorting::kBoxesPerPallet;
  static constexpr float kMoveTime = 0.3f;

  // Registers itself as the view's controller.
  PalletController(PalletView& view, BoxFactory& factory);
  PalletController(const PalletController&) = delete;
  PalletController& operator=(const PalletController&) = delete;

  // Builds the startup stack bottom-up, in place at once, stopping at the first None.
  void Initialize();
  void Dispose() {}

  int ID() const;
  bool IsFull() const { return int(boxes_.size()) == BoxOnPallet; }
  // Full, with four boxes of one colour.
  bool IsComplete() const;
  const std::vector<std::unique_ptr<BoxController>>& boxes() const { return boxes_; }
  // The colours bottom first.
  sorting::Stack Types() const;
  PalletView* view() const { return view_.get(); }

  void MoveBoxToTop(BoxController& box, bool animation, std::function<void()> onComplete);
  void MoveBoxOverRoof(BoxController& box, bool animation, std::function<void()> onComplete);
  // The top box rises to the hover height; on an empty pallet nothing happens and `onComplete`
  // is never called.
  void Select(std::function<void()> onComplete = {});
  // The top box sinks back into its slot.
  void Deselect();
  // Takes the top box, placed at once at the hover height (which stops a lift still in flight).
  // Only for a pallet that holds boxes.
  std::unique_ptr<BoxController> Pop();
  // Takes a box in: it slides to this pallet's hover height, then drops into its slot (0.6 s in
  // all), then `onComplete` runs.
  void Push(std::unique_ptr<BoxController> box, std::function<void()> onComplete);
  // Every box jumps one unit (0.2 s); when the bottom one lands the stack falls back bottom-up in a
  // ripple (0.2 s each, 0.05 s apart), each landing a light haptic.
  void FinishAnimation();

  pv::Handle<PalletController> handle() { return {this, lifetime_}; }

  static float SlotHeight(int index) { return BoxController::BoxSize.y * float(index); }
  static float HoverHeight() { return SlotHeight(BoxOnPallet); }
  // The top of a box lifted to the hover height: a pallet's tap volume reaches up to here.
  static float LiftedBoxTop() { return HoverHeight() + BoxController::BoxSize.y; }

 private:

  pv::Handle<PalletView> view_;
  BoxFactory& factory_;
  std::vector<std::unique_ptr<BoxController>> boxes_;
  pv::Lifetime lifetime_;
};

}  // namespace palvex
