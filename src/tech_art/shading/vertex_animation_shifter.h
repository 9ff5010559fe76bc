// VertexAnimationShifter: gives one instance of a vertex-animated mesh its own phase, so that copies
// of the same animation do not move in step. The phase is written as z of every entry of UV
// channel 3 (x, y and w kept) of the renderer's own copy of its mesh; a mesh without that channel
// gets one of (0, 0, phase, 0). An `offset` of 0 or less picks a random phase in 0..1000 when the
// component wakes.
// Content fields: "filter" (the mesh renderer; the one on its own object when unset), "offset".
// Depends on the mesh renderer.
#pragma once

#include "platform/assets/fields.h"
#include "platform/engine/component.h"
#include "platform/engine/handle.h"
#include "platform/render/mesh_renderer.h"

namespace palvex::tech_art {

class VertexAnimationShifter : public pv::Component {
 public:
  static constexpr int kRandomRange = 1000;

  pv::Handle<pv::render::MeshRenderer> filter;
  int offset = 0;

  // Writes the phase into the renderer's own mesh (copied from the shared one the first time).
  void SetOffset(int value);

  void VisitFields(pv::assets::FieldReader& f) { f("filter", filter)("offset", offset); }

 protected:
  void Awake() override;

 private:
  std::shared_ptr<pv::render::Mesh> ownMesh_;
};

}  // namespace palvex::tech_art
