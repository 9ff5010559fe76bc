// A ring of flame quads for a gas flame: `segments` quads of `size`, each standing on its own pivot
// and carrying in UV channel 1 where on the ring of `radius` it belongs; the flame's shader moves
// each quad to that pivot. The mesh is made when the object wakes and by UpdateMesh().
// Depends on the engine, the content registry, the renderer and SimpleMesh.
#pragma once

#include "platform/assets/fields.h"
#include "platform/engine/component.h"
#include "platform/engine/handle.h"
#include "platform/engine/math.h"
#include "platform/render/mesh_renderer.h"
#include "tech_art/geometry/simple_mesh.h"

namespace palvex::tech_art {

class GasFireGenerator : public pv::Component {
 public:
  int segments = 5;
  float radius = 1;
  pv::Vec2 size{1, 1};
  // The renderer that receives the mesh; empty: the one on this object.
  pv::Handle<pv::render::MeshRenderer> meshRenderer;

  void VisitFields(pv::assets::FieldReader& f);

  // Builds the ring and gives it to the renderer; logs an error and changes nothing when there is
  // no renderer or the ring would be too large.
  void UpdateMesh();
  // The ring's mesh data.
  SimpleMesh BuildRing() const;
  // The unit quad every flame is made of: standing on the x axis, facing forward, UV0 0..1.
  static SimpleMesh Segment();
  // Appends one quad: positions scaled by `size` about the quad's pivot, normals through `matrix`
  // as directions, UV0 from the segment and the pivot (matrix applied to the origin) as UV1.
  static void AddSegment(SimpleMesh& mesh, const SimpleMesh& segment, const pv::Mat4& matrix, const pv::Vec3& size);

 protected:
  void Awake() override;
};

}  // namespace palvex::tech_art
