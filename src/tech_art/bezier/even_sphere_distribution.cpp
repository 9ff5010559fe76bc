/*
 * Places points on a sphere along a spiral from pole to pole, and has a component show them as
 * small child markers when it starts.
 */
#include "tech_art/bezier/even_sphere_distribution.h"

#include <cmath>

#include "platform/assets/registry.h"
#include "platform/engine/engine.h"
#include "platform/engine/scene_object.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/mesh_shapes.h"

namespace palvex::tech_art {

pv::Vec3 EvenSphereDistribution::Calculate(int count, int index, float radius) {
  // A single point would make the division below one by zero, so it goes to the centre.
  if (count < 2) return pv::Vec3(0);
  // The cosine falls in equal steps, which gives bands of equal area: for count = 5 it is 1, 0.5,
  // 0, -0.5, -1. The index must stay within 0 .. count - 1, or acos leaves its domain.
  float theta = std::acos(1 - 2 * float(index) / float(count - 1));
  // Each point is about 0.618 of a turn further round than the last, which keeps neighbours from
  // lining up.
  float phi = float(index) * 6.2831855f * 0.618003f;
  return pv::Vec3(std::sin(theta) * std::cos(phi), std::sin(theta) * std::sin(phi), std::cos(theta)) * radius;
}

void DistributionTest::Start() {
  constexpr float kMarkerRadius = 0.1f;
  // The mesh and the material are made once for all markers.
  auto mesh = pv::render::shapes::Sphere(kMarkerRadius, 8, 6);
  auto material = std::make_shared<pv::render::Material>(pv::render::Shader::Unlit());
  for (int i = 0; i < count; ++i) {
    pv::SceneObject& marker = engine().CreateObject("Point" + std::to_string(i));
    marker.transform().SetParent(&transform(), false);
    marker.transform().SetLocalPosition(EvenSphereDistribution::Calculate(count, i, radius));
    marker.AddComponent<pv::render::MeshRenderer>(mesh, material);
  }
}

}  // namespace palvex::tech_art

PV_REGISTER_COMPONENT(palvex::tech_art::DistributionTest, "DistributionTest");
