// BatchingExample: shows what AreaBatcher saves. It counts the renderers and draw calls of the
// unbatched scene, batches `batcher` after `batchAfter` seconds, and from then on shows both
// states side by side on `label`: draw calls and the mean frame time of each. While it runs the
// engine does not pace frames (target frame rate 0, restored after), so a frame takes what its
// work takes; a window's vsync still caps it. `toggle` switches between batched and unbatched (its label reads what a press does); each
// switch, and the end of the scene, is logged with the figures of the state it leaves.
// Depends on the engine, the render system's statistics, the canvas and AreaBatcher.
#pragma once

#include <string>

#include "platform/assets/fields.h"
#include "platform/canvas/button.h"
#include "platform/canvas/text_label.h"
#include "platform/engine/component.h"
#include "platform/engine/event.h"
#include "platform/engine/handle.h"
#include "tech_art/batching/area_batcher.h"

namespace palvex::tech_art {

class BatchingExample : public pv::Component {
 public:
  pv::Handle<AreaBatcher> batcher;
  pv::Handle<pv::canvas::TextLabel> label;
  pv::Handle<pv::canvas::Button> toggle;
  pv::Handle<pv::canvas::TextLabel> toggleLabel;
  float batchAfter = 1;  // seconds of game time; below 0: only the button batches

  void VisitFields(pv::assets::FieldReader& f) {
    f("batcher", batcher)("label", label)("toggle", toggle)("toggleLabel", toggleLabel)("batchAfter", batchAfter);
  }

  // What one state drew: draw calls of its last frame and the processor time of its frames.
  struct Figures {
    int renderers = 0;
    int draws = 0;
    double frameSeconds = 0;
    int frames = 0;
  };
  const Figures& unbatched() const { return figures_[0]; }
  const Figures& batched() const { return figures_[1]; }

  // Batches or unbatches now.
  void Switch();

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void LateUpdate() override;

 private:
  void Show();
  void Log(bool batched) const;
  Figures figures_[2];
  int pacedFrameRate_ = 0;
  double shownSince_ = 0;
  pv::ConnectionId clicked_ = 0;
};

}  // namespace palvex::tech_art
