#include "tech_art/examples/shading_example.h"

#include <algorithm>

#include "platform/assets/registry.h"
#include "platform/engine/engine.h"

namespace palvex::tech_art {

void ShadingExample::Update() {
  double now = engine().time().time;
  if (!stamps || colors.empty() || now < nextStamp_) return;
  nextStamp_ = now + std::max(stampEvery, 0.02f);
  if (stampsBeforeClear > 0 && stamped_ == stampsBeforeClear) {
    stamps->Clear();
    stamped_ = 0;
  }
  std::uniform_real_distribution<float> unit(0, 1);
  const pv::render::Rect& area = stamps->rect;
  stamps->pos = {area.x + unit(random_) * area.width, area.y + unit(random_) * area.height};
  stamps->scale = (0.3f + 0.7f * unit(random_)) * maxScale;
  stamps->color = colors[size_t(stamped_) % colors.size()];
  stamps->Stamp();
  ++stamped_;
}

}  // namespace palvex::tech_art

PV_REGISTER_COMPONENT(palvex::tech_art::ShadingExample, "ShadingExample");
