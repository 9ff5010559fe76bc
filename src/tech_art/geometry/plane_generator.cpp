/*
 * Turns the fields into a grid of shared vertices, stored row by row along x, and joins each
 * cell's four corners with two triangles. Generate() looks up the renderer first; when BuildMesh()
 * then refuses the fields, the null result leaves the renderer's present mesh in place. Uniform
 * displacement draws from the component's generator, so a rebuild gives another surface, while
 * Perlin noise depends on position and fields alone and repeats.
 */
#include "tech_art/geometry/plane_generator.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <glm/gtc/noise.hpp>

#include "platform/assets/registry.h"
#include "platform/engine/log.h"
#include "platform/engine/scene_object.h"
#include "platform/render/mesh_renderer.h"
#include "tech_art/geometry/generated_mesh_limit.h"

namespace palvex::tech_art {

namespace {

std::string PlaneName(pv::Vec2 size) {
  char name[64];
  std::snprintf(name, sizeof name, "Plane %.1fx%.1f", double(size.x), double(size.y));
  return name;
}

}  // namespace

void PlaneGenerator::VisitFields(pv::assets::FieldReader& f) {
  f("size", size)("segmentSize", segmentSize)("randomizeVertices", randomizeVertices)("flatEdge", flatEdge);
  f("value", value)("usePerlinNoise", usePerlinNoise)("perlinNoiseScale", perlinNoiseScale);
  f("perlinNoiseOffset", perlinNoiseOffset);
}

void PlaneGenerator::ApplyFields() {
  if (size == pv::Vec2(0, 0)) size = {1, 1};
  if (segmentSize == pv::Vec2(0, 0)) segmentSize = {1, 1};
  Generate();
}

void PlaneGenerator::Generate() {
  auto* renderer = sceneObject().GetComponent<pv::render::MeshRenderer>();
  if (!renderer) {
    pv::log::Error("PlaneGenerator on '" + sceneObject().name() + "': the object has no MeshRenderer");
    return;
  }
  if (auto mesh = BuildMesh()) renderer->SetMesh(std::move(mesh));
}

std::shared_ptr<pv::render::Mesh> PlaneGenerator::BuildMesh() {
  const std::string where = "PlaneGenerator on '" + sceneObject().name() + "': ";
  // The negated form also refuses NaN, since every ordered comparison with NaN is false.
  if (!(size.x > 0 && size.y > 0 && segmentSize.x > 0 && segmentSize.y > 0)) {
    pv::log::Error(where + "size and segmentSize need positive x and y");
    return nullptr;
  }
  // There is one more vertex than cells: size 2.5 with segments of 1 gives 3 cells and 4 columns.
  // The counts stay doubles until the limit check has passed, so an oversized grid cannot overflow
  // an int.
  const double columns = std::ceil(double(size.x) / segmentSize.x) + 1;
  const double rows = std::ceil(double(size.y) / segmentSize.y) + 1;
  if (columns * rows > double(kMaxGeneratedVertices)) {
    pv::log::Error(where + "a grid of " + std::to_string(columns) + " x " + std::to_string(rows) +
                   " vertices is more than " + std::to_string(kMaxGeneratedVertices));
    return nullptr;
  }
  const int cx = int(columns), cy = int(rows);
  const pv::Vec3 corner(size.x / 2, 0, -size.y / 2);

  std::vector<pv::Vec3> vertices;
  std::vector<pv::Vec2> uvs;
  vertices.reserve(size_t(cx * cy));
  uvs.reserve(size_t(cx * cy));
  for (int i = 0; i < cy; ++i) {
    for (int j = 0; j < cx; ++j) {
      // The clamp makes the last cell the narrower one: in the 2.5 example the columns lie at 0,
      // 1, 2 and 2.5.
      float d = std::min(size.x, segmentSize.x * float(j));
      float e = std::min(size.y, segmentSize.y * float(i));
      if (randomizeVertices) {
        const bool innerColumn = j > 0 && j < cx - 1;
        const bool innerRow = i > 0 && i < cy - 1;
        // With flatEdge the outer columns keep their x and the outer rows their z, so a border
        // vertex can still slide along its edge while the four corners stay put.
        if (innerColumn || !flatEdge) d += value * GetRandomValue(d, e) * segmentSize.x;
        if (innerRow || !flatEdge) e += value * GetRandomValue(d, e) * segmentSize.y;  // reads the moved d
      }
      // Rows advance towards -z, and subtracting the corner centres the plane: at size 2 x 2 the
      // first vertex is (-1, 0, 1).
      vertices.push_back(pv::Vec3(d, 0, -e) - corner);
      uvs.emplace_back(d / size.x, e / size.y);
    }
  }
  std::vector<std::uint32_t> tris;
  tris.reserve(size_t((cx - 1) * (cy - 1) * 6));
  for (int i = 0; i < cx - 1; ++i) {
    for (int j = 0; j < cy - 1; ++j) {
      // k is the cell's first corner and k + w the vertex one row on. With w = 4 the first cell
      // gives 0, 1, 4 and 1, 5, 4, both counter-clockwise seen from +y.
      const auto k = std::uint32_t(i + j * cx), w = std::uint32_t(cx);
      tris.insert(tris.end(), {k, k + 1, k + w, k + 1, k + w + 1, k + w});
    }
  }

  auto mesh = std::make_shared<pv::render::Mesh>(PlaneName(size));
  mesh->SetVertices(std::move(vertices));
  mesh->SetTriangles(std::move(tris), 0);
  mesh->SetNormals(std::vector<pv::Vec3>(size_t(cx * cy), pv::math::Up()));
  mesh->SetUVs(0, std::move(uvs));
  return mesh;
}

float PlaneGenerator::GetRandomValue(float x, float z) {
  if (usePerlinNoise) {
    const pv::Vec2 at(perlinNoiseScale * x + perlinNoiseOffset, perlinNoiseScale * z + perlinNoiseOffset);
    // Perlin noise is 0 at whole-number coordinates, so such positions give 0.5.
    return pv::math::Clamp01(0.5f * (glm::perlin(at) + 1));  // glm's noise runs about -1..1
  }
  return std::uniform_real_distribution<float>(0, 1)(random_);
}

PV_REGISTER_COMPONENT(PlaneGenerator, "PlaneGenerator");

}  // namespace palvex::tech_art
