// ShadingExample: paints with the texture stamper of a scene: every `stampEvery` seconds it stamps
// `stamps`' texture at a random place of its rectangle, at a random size up to `maxScale`, in the
// next colour of `colors`; after `stampsBeforeClear` stamps the picture is cleared and painting
// begins again. Three buttons switch effects so each can be seen against its absence: `fogToggle`
// the screen-space fog of `light`, `lutToggle` its colour grading (the table is kept aside while
// off), `vignetteToggle` the `vignette`; each button's first label reads the effect and its state.
// Depends on the engine core, the canvas, LightSettings, VignetteRenderer and TextureRendererTest.
#pragma once

#include <random>
#include <vector>

#include "platform/assets/fields.h"
#include "platform/engine/component.h"
#include "platform/canvas/button.h"
#include "platform/engine/event.h"
#include "platform/engine/handle.h"
#include "tech_art/shading/light_settings.h"
#include "tech_art/shading/texture_renderer_test.h"
#include "tech_art/shading/vignette_renderer.h"

namespace palvex::tech_art {

class ShadingExample : public pv::Component {
 public:
  pv::Handle<TextureRendererTest> stamps;
  std::vector<pv::Color> colors{pv::Color::White()};
  float stampEvery = 0.25f;
  float maxScale = 2;
  int stampsBeforeClear = 40;
  pv::Handle<LightSettings> light;
  pv::Handle<VignetteRenderer> vignette;
  pv::Handle<pv::canvas::Button> fogToggle;
  pv::Handle<pv::canvas::Button> lutToggle;
  pv::Handle<pv::canvas::Button> vignetteToggle;

  void VisitFields(pv::assets::FieldReader& f) {
    f("stamps", stamps)("colors", colors)("stampEvery", stampEvery)("maxScale", maxScale)("stampsBeforeClear", stampsBeforeClear);
    f("light", light)("vignette", vignette)("fogToggle", fogToggle)("lutToggle", lutToggle)("vignetteToggle", vignetteToggle);
  }

  void SwitchFog();
  void SwitchLut();
  void SwitchVignette();

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void Start() override { ShowStates(); }
  void Update() override;

 private:
  void ShowStates();
  std::shared_ptr<pv::render::Texture> lutAside_;
  pv::ConnectionId clicks_[3] = {0, 0, 0};
  double nextStamp_ = 0;
  int stamped_ = 0;
  std::minstd_rand random_{7};
};

}  // namespace palvex::tech_art
