// ShadingExample: paints with the texture stamper of a scene: every `stampEvery` seconds it stamps
// `stamps`' texture at a random place of its rectangle, at a random size up to `maxScale`, in the
// next colour of `colors`; after `stampsBeforeClear` stamps the picture is cleared and painting
// begins again.
// Depends on the engine core and TextureRendererTest.
#pragma once

#include <random>
#include <vector>

#include "platform/assets/fields.h"
#include "platform/engine/component.h"
#include "platform/engine/handle.h"
#include "tech_art/shading/texture_renderer_test.h"

namespace palvex::tech_art {

class ShadingExample : public pv::Component {
 public:
  pv::Handle<TextureRendererTest> stamps;
  std::vector<pv::Color> colors{pv::Color::White()};
  float stampEvery = 0.25f;
  float maxScale = 2;
  int stampsBeforeClear = 40;

  void VisitFields(pv::assets::FieldReader& f) {
    f("stamps", stamps)("colors", colors)("stampEvery", stampEvery)("maxScale", maxScale)("stampsBeforeClear", stampsBeforeClear);
  }

 protected:
  void Update() override;

 private:
  double nextStamp_ = 0;
  int stamped_ = 0;
  std::minstd_rand random_{7};
};

}  // namespace palvex::tech_art
