// A flat grid mesh in the XZ plane, facing up and centred on its object, for its object's mesh
// renderer: cells of `segmentSize` over `size` (the last row and column may be narrower), with
// UV0 running 0..1 over the plane. With `randomizeVertices` each vertex moves by up to `value`
// cells in +x and +z, from uniform random values or from Perlin noise; `flatEdge` keeps the border
// straight. The mesh is made when the object wakes and by Generate().
// Depends on the engine, the content registry and the renderer.
#pragma once

#include <memory>
#include <random>

#include "platform/assets/fields.h"
#include "platform/engine/component.h"
#include "platform/engine/math.h"
#include "platform/render/mesh.h"

namespace palvex::tech_art {

class PlaneGenerator : public pv::Component {
 public:
  pv::Vec2 size{1, 1};
  pv::Vec2 segmentSize{1, 1};
  bool randomizeVertices = false;
  bool flatEdge = false;
  float value = 0.25f;
  bool usePerlinNoise = false;
  float perlinNoiseScale = 1;
  float perlinNoiseOffset = 0;

  void VisitFields(pv::assets::FieldReader& f);

  // After the fields changed: a size or segment size of exactly (0, 0) becomes (1, 1), then Generate().
  void ApplyFields();
  // Gives the object's mesh renderer a new plane. Logs an error and changes nothing when the object
  // has no mesh renderer, a size or segment size is not positive, or the grid is too large.
  void Generate();
  // The mesh Generate() builds, or nullptr (after logging why) when the fields do not make one.
  std::shared_ptr<pv::render::Mesh> BuildMesh();
  // Perlin noise at the scaled and offset position with `usePerlinNoise`, else uniform; in [0, 1].
  float GetRandomValue(float x, float z);

 protected:
  void Awake() override { ApplyFields(); }

 private:
  std::mt19937 random_{std::random_device{}()};
};

}  // namespace palvex::tech_art
