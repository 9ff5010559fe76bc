// LightSettings: a scene component that hands the project's shaders their scene-wide values as
// global properties and keywords of the render system: shadow distance and falloff, a custom
// specular direction (the negated forward of its object), the top and bottom fog colours with the
// screen-space fog's start and length (keyword "SCREENSPACE_FOG"), and the colour-grading lookup
// texture with its intensity and colours per axis (keyword "LUT", on only with a texture).
// It also sets the renderer's quality shadow distance and its skybox (a material file in content,
// drawn by cameras that clear to the sky; "TechArt/Skybox" is made for it; none: their own sky),
// and takes its skybox away again when it is destroyed with its scene.
// Applied when it wakes, on Apply(), and again whenever its object turns while the custom specular
// direction is on.
// Depends on the render system.
#pragma once

#include <memory>
#include <string_view>

#include "platform/assets/fields.h"
#include "platform/engine/component.h"
#include "platform/render/material.h"
#include "platform/render/property_set.h"
#include "platform/render/texture.h"

namespace palvex::tech_art {

class LightSettings : public pv::Component {
 public:
  float shadowDistance = 50;
  float shadowFalloffLength = 0;
  bool useCustomSpecDir = false;
  bool screenSpaceFog = false;
  pv::Color fogTopColor = pv::Color::White();
  pv::Color fogBottomColor = pv::Color::White();
  float fogStart = 0;   // 0..1
  float fogLength = 1;
  std::shared_ptr<pv::render::Material> skybox;
  std::shared_ptr<pv::render::Texture> lut;
  float lutIntensity = 1;
  int lutColors = 32;

  // Writes every value into the render system's globals.
  void Apply();
  // "_SpecDir" = the negated forward of the object (w = 0).
  void UpdateSpecDir();

  // Switches the screen-space fog keyword and writes its start and length.
  static void SetFogSettings(pv::render::PropertySet& globals, bool enabled, float start, float length);
  static void SetFogValues(pv::render::PropertySet& globals, float start, float length);
  static void SetKeywordEnabled(pv::render::PropertySet& globals, std::string_view key, bool value);

  void VisitFields(pv::assets::FieldReader& f);

 protected:
  void Awake() override { Apply(); }
  void LateUpdate() override;
  // The skybox belongs to the scene: a renderer keeps no sky of a scene that is gone.
  void OnDestroy() override;

 private:
  pv::render::PropertySet& Globals() const;
  pv::Quat appliedRotation_{1, 0, 0, 0};
};

}  // namespace palvex::tech_art
