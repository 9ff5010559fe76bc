// A material written once as a settings file and shared by every renderer that names it, so that
// renderers of one material can be batched together:
//
//   {"kind": "settings", "type": "Material", "fields": {
//     "shader": "TechArt/Lit", "color": "#C8873A", "mainTexture": "textures/crate.png",
//     "floats": {"_Glossiness": 24}, "colors": {"_SpecColor": [1, 1, 1, 0.4]},
//     "vectors": {"_WaveOffset": [0, 0.2, 0, 0]}, "textures": {}, "keywords": ["VERTEX_ANIMATION"],
//     "renderQueue": 2000}}
//
// Every field may be left out: the lit shader in white. The material is named by the file's asset
// path. Whoever changes the shared material at run time changes it for every renderer that uses it.
// Depends on the materials, the shader names and the content fields.
#pragma once

#include <memory>

#include "platform/assets/fields.h"
#include "platform/assets/settings_asset.h"
#include "platform/render/material.h"

namespace pv::render {

class MaterialAsset : public assets::SettingsAsset {
 public:
  // The one material of this file.
  const std::shared_ptr<Material>& material() const { return material_; }

  void VisitFields(assets::FieldReader& f);

 private:
  std::shared_ptr<Material> material_;
};

}  // namespace pv::render
