// ForkHeightCue: marks on the rack showing the fork heights that set the load onto the shelf, lit
// while the fork is inside that band (LoadingForklift::ChekForkInCorrectState), so the right
// height reads without the tutorial. `inBand` is shown while the fork is in the band, `outOfBand`
// otherwise (either may be absent). Injected: the game's LoadingForklift. It only shows; the
// judgement at the press is the forklift's.
// Depends on the engine core, platform/di and LoadingForklift.
#pragma once

#include "game/minigames/loading_forklift/loading_forklift.h"
#include "platform/assets/fields.h"
#include "platform/di/inject.h"
#include "platform/engine/component.h"
#include "platform/engine/handle.h"

namespace palvex {

class ForkHeightCue : public pv::Component, public pv::di::Injected<ForkHeightCue> {
 public:
  void Init(LoadingForklift& forklift) { forklift_ = pv::HandleOf(forklift); }
  using InjectMethod = pv::di::Method<&ForkHeightCue::Init>;

  bool lit() const { return lit_; }

  pv::Handle<pv::SceneObject> inBand;
  pv::Handle<pv::SceneObject> outOfBand;

  void VisitFields(pv::assets::FieldReader& f) { f("inBand", inBand)("outOfBand", outOfBand); }

 protected:
  void Start() override { Show(false); }
  void LateUpdate() override;

 private:
  void Show(bool inside);

  pv::Handle<LoadingForklift> forklift_;
  bool lit_ = false;
};

}  // namespace palvex
