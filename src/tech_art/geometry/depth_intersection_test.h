// Tool component that previews the depth test: every frame it asks whether the mesh of `renderer`,
// placed by `model`, reaches `depth` on both sides of `knife` within `maxDepth` of it, and logs
// each change of the answer.
// Depends on DepthIntersection, the engine, the content registry and the renderer.
#pragma once

#include "platform/assets/fields.h"
#include "platform/engine/component.h"
#include "platform/engine/handle.h"
#include "platform/render/mesh_renderer.h"

namespace palvex::tech_art {

class DepthIntersectionTest : public pv::Component {
 public:
  pv::Handle<pv::SceneObject> knife;
  pv::Handle<pv::SceneObject> model;
  pv::Handle<pv::render::MeshRenderer> renderer;
  float depth = 0.1f;
  float maxDepth = 1;

  void VisitFields(pv::assets::FieldReader& f) {
    f("knife", knife)("model", model)("renderer", renderer)("depth", depth)("maxDepth", maxDepth);
  }

  // The last answer; false while a reference is missing.
  bool intersecting() const { return intersecting_; }

 protected:
  void Update() override;

 private:
  bool intersecting_ = false;
};

}  // namespace palvex::tech_art
