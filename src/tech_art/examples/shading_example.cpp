/*
 * Paints random stamps on a timer and lets three buttons switch effects. Clicks reach the Switch
 * methods through subscriptions made on enable and dropped on disable. Each switch changes its
 * effect and then calls ShowStates, which writes the labels from the effects' current values, so
 * no separate on/off flags are kept.
 */
#include "tech_art/examples/shading_example.h"

#include <algorithm>
#include <string>
#include <utility>

#include "platform/assets/registry.h"
#include "platform/canvas/text_label.h"
#include "platform/engine/engine.h"
#include "platform/engine/scene_object.h"

namespace palvex::tech_art {
namespace {

void SetFirstLabel(const pv::Handle<pv::canvas::Button>& button, const std::string& text) {
  if (!button) return;
  if (auto* label = button->sceneObject().GetComponentInChildren<pv::canvas::TextLabel>(true)) label->SetText(text);
}

}  // namespace

void ShadingExample::OnEnable() {
  if (fogToggle) clicks_[0] = fogToggle->clicked.Subscribe([this] { SwitchFog(); });
  if (lutToggle) clicks_[1] = lutToggle->clicked.Subscribe([this] { SwitchLut(); });
  if (vignetteToggle) clicks_[2] = vignetteToggle->clicked.Subscribe([this] { SwitchVignette(); });
}

void ShadingExample::OnDisable() {
  // The callbacks capture this, so they must not outlive the component; the ids kept by OnEnable
  // say which ones to remove.
  if (fogToggle) fogToggle->clicked.Unsubscribe(clicks_[0]);
  if (lutToggle) lutToggle->clicked.Unsubscribe(clicks_[1]);
  if (vignetteToggle) vignetteToggle->clicked.Unsubscribe(clicks_[2]);
}

void ShadingExample::SwitchFog() {
  if (!light) return;
  light->screenSpaceFog = !light->screenSpaceFog;
  light->Apply();
  ShowStates();
}

void ShadingExample::SwitchLut() {
  if (!light) return;
  // The table and the empty slot trade places, so a second click brings the same table back. With
  // no table at the start both are null and the label stays OFF.
  std::swap(light->lut, lutAside_);
  light->Apply();
  ShowStates();
}

void ShadingExample::SwitchVignette() {
  if (!vignette) return;
  vignette->SetTransparency(vignette->transparency == 0 ? 1.f : 0.f);
  ShowStates();
}

void ShadingExample::ShowStates() {
  auto state = [](bool on) { return std::string(on ? " ON" : " OFF"); };
  if (light) SetFirstLabel(fogToggle, "FOG" + state(light->screenSpaceFog));
  if (light) SetFirstLabel(lutToggle, "LUT" + state(light->lut != nullptr));
  if (vignette) SetFirstLabel(vignetteToggle, "VIGNETTE" + state(vignette->transparency != 0));
}

void ShadingExample::Update() {
  double now = engine().time().time;
  if (!stamps || colors.empty() || now < nextStamp_) return;
  // Counting from now means a long frame brings one stamp, not a burst to catch up.
  nextStamp_ = now + std::max(stampEvery, 0.02f);
  // Checked before stamping, so the full picture stays up for one interval: with 40, the 41st
  // stamp clears it and becomes the first of the next.
  if (stampsBeforeClear > 0 && stamped_ == stampsBeforeClear) {
    stamps->Clear();
    stamped_ = 0;
  }
  std::uniform_real_distribution<float> unit(0, 1);
  const pv::render::Rect& area = stamps->rect;
  stamps->pos = {area.x + unit(random_) * area.width, area.y + unit(random_) * area.height};
  stamps->scale = (0.3f + 0.7f * unit(random_)) * maxScale;
  // The count restarts after a clear, so each new picture begins with the first colour.
  stamps->color = colors[size_t(stamped_) % colors.size()];
  stamps->Stamp();
  ++stamped_;
}

}  // namespace palvex::tech_art

PV_REGISTER_COMPONENT(palvex::tech_art::ShadingExample, "ShadingExample");
