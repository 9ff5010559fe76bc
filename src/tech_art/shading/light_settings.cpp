/*
 * Copies a scene's light, fog and grading fields into the render system's environment and global
 * properties, where shaders such as TechArt/Lit read them. Field changes reach the renderer only
 * through Apply(); LateUpdate() follows nothing but the object's rotation.
 */
#include "tech_art/shading/light_settings.h"

#include <algorithm>

#include "platform/assets/registry.h"
#include "platform/engine/transform.h"
#include "platform/render/material_asset.h"
#include "platform/render/render_system.h"

namespace palvex::tech_art {

pv::render::PropertySet& LightSettings::Globals() const { return pv::render::RenderSystem::Get(engine()).globals(); }

void LightSettings::Apply() {
  pv::render::Environment& environment = pv::render::RenderSystem::Get(engine()).environment();
  environment.shadowDistance = shadowDistance;
  environment.skybox = skybox;
  pv::render::PropertySet& globals = Globals();
  globals.SetFloat("_ShadowDistance", shadowDistance);
  globals.SetFloat("_ShadowFalloffLength", shadowFalloffLength);
  // Passed as a float because the lit shader tests it against 0.5.
  globals.SetFloat("_UseCustomSpecDir", useCustomSpecDir ? 1.f : 0.f);
  // Written even while the custom direction is off, so _SpecDir always holds a usable direction.
  UpdateSpecDir();
  globals.SetColor("_FogTopColor", fogTopColor);
  globals.SetColor("_FogBottomColor", fogBottomColor);
  globals.SetFloat("_LutColors", float(lutColors));
  globals.SetFloat("_LutIntensity", lutIntensity);
  globals.SetTexture("_ColorGrade_LUT", lut);
  // Without a texture the keyword goes off, and the lit shader leaves out its grading code.
  SetKeywordEnabled(globals, "LUT", lut != nullptr);
  SetFogSettings(globals, screenSpaceFog, fogStart, fogLength);
}

// The render system is looked up without assuming it still exists. The sky is cleared only if it
// is still this component's, so one set since by another scene stays.
void LightSettings::OnDestroy() {
  if (auto* system = engine().FindSubsystem<pv::render::RenderSystem>()) {
    if (system->environment().skybox == skybox) system->environment().skybox = nullptr;
  }
}

// Remembers the rotation it used, which LateUpdate() compares with to skip frames without a turn.
// The negated forward points back towards the light, as the shader's own light vector does.
void LightSettings::UpdateSpecDir() {
  appliedRotation_ = transform().rotation();
  Globals().SetVector("_SpecDir", pv::Vec4(-transform().forward(), 0));
}

void LightSettings::LateUpdate() {
  if (useCustomSpecDir && transform().rotation() != appliedRotation_) UpdateSpecDir();
}

// Start and length are written even when the fog is disabled.
void LightSettings::SetFogSettings(pv::render::PropertySet& globals, bool enabled, float start, float length) {
  SetKeywordEnabled(globals, "SCREENSPACE_FOG", enabled);
  SetFogValues(globals, start, length);
}

void LightSettings::SetFogValues(pv::render::PropertySet& globals, float start, float length) {
  globals.SetFloat("_FogStart", start);
  globals.SetFloat("_FogLength", length);
}

void LightSettings::SetKeywordEnabled(pv::render::PropertySet& globals, std::string_view key, bool value) {
  globals.SetKeyword(key, value);
}

void LightSettings::VisitFields(pv::assets::FieldReader& f) {
  f("shadowDistance", shadowDistance)("shadowFalloffLength", shadowFalloffLength)("useCustomSpecDir", useCustomSpecDir);
  f("screenSpaceFog", screenSpaceFog)("fogTopColor", fogTopColor)("fogBottomColor", fogBottomColor);
  f("fogStart", fogStart)("fogLength", fogLength)("lut", lut)("lutIntensity", lutIntensity)("lutColors", lutColors);
  // Content names a material file, while the component keeps only its material; without a file the
  // current skybox stays.
  std::shared_ptr<pv::render::MaterialAsset> skyboxFile;
  f("skybox", skyboxFile);
  if (skyboxFile) skybox = skyboxFile->material();
  // The editor's range for the fog start.
  fogStart = std::clamp(fogStart, 0.f, 1.f);
}

}  // namespace palvex::tech_art

PV_REGISTER_COMPONENT(palvex::tech_art::LightSettings, "LightSettings");
