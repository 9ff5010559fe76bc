// MinigameProgressbar: a percentage bar (a filled image and a "{0}%" label). ChangeProgress starts
// the bar from empty and lets it climb one per cent a frame to value / max, where it snaps to the
// exact target; the label never shows more than 100 %.
// Editor-set fields: "progressbarText" and "progressbarFill". Depends on the engine core and
// platform/canvas.
#pragma once

#include "platform/assets/fields.h"
#include "platform/canvas/image.h"
#include "platform/canvas/text_label.h"
#include "platform/engine/component.h"

namespace palvex {

class MinigameProgressbar : public pv::Component {
 public:
  pv::Handle<pv::canvas::TextLabel> progressbarText;
  pv::Handle<pv::canvas::Image> progressbarFill;

  // Target value / max, held within 0..1 (a max of 0 or less counts as done).
  void ChangeProgress(int value, int max);
  void SetProgress(float value);
  // Shows or hides the bar's object.
  void ChangeActivity(bool status);

  bool needAnimate() const { return needAnimate_; }
  float current() const { return current_; }
  float target() const { return target_; }

  void VisitFields(pv::assets::FieldReader& f) { f("progressbarText", progressbarText)("progressbarFill", progressbarFill); }

 protected:
  void Update() override;

 private:
  bool needAnimate_ = false;
  float current_ = 0;
  float target_ = 0;
};

}  // namespace palvex
