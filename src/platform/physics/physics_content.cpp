/*
 * Registers the physics components under their content names and carries a project's layer setup
 * into a Layers object. Attach calls ReadProjectLayers once, just after creating the world.
 */
#include "platform/physics/physics_content.h"

#include <filesystem>

#include "platform/assets/content.h"
#include "platform/assets/registry.h"
#include "platform/physics/colliders.h"
#include "platform/physics/hinge_joint.h"
#include "platform/physics/layers.h"
#include "platform/physics/rigidbody.h"

template <>
struct pv::assets::EnumNames<pv::physics::Axis> {
  static constexpr std::pair<pv::physics::Axis, std::string_view> values[] = {
      {pv::physics::Axis::X, "X"}, {pv::physics::Axis::Y, "Y"}, {pv::physics::Axis::Z, "Z"}};
};

namespace pv::physics {

PV_REGISTER_COMPONENT(Rigidbody, "Rigidbody");
PV_REGISTER_COMPONENT(BoxCollider, "BoxCollider");
PV_REGISTER_COMPONENT(SphereCollider, "SphereCollider");
PV_REGISTER_COMPONENT(CapsuleCollider, "CapsuleCollider");
PV_REGISTER_COMPONENT(CylinderCollider, "CylinderCollider");
PV_REGISTER_COMPONENT(MeshCollider, "MeshCollider");
PV_REGISTER_COMPONENT(HingeJoint, "HingeJoint");

void ReadProjectLayers(Engine& engine, Layers& layers) {
  auto* content = engine.FindSubsystem<assets::Content>();
  if (!content || !std::filesystem::exists(content->root() / assets::Content::kProjectFile)) return;
  const assets::PhysicsLayers& project = content->project().physics;
  for (int a = 0; a < kLayerCount; ++a) {
    // Layers beyond the project's list get an empty name, which frees them, so no earlier name
    // survives the copy.
    layers.SetName(a, size_t(a) < project.names().size() ? project.names()[size_t(a)] : "");
    // The matrix is symmetric, so starting b at a is enough: 528 pairs, each visited once, the
    // diagonal included.
    for (int b = a; b < kLayerCount; ++b) layers.SetCollide(a, b, project.Collides(a, b));
  }
}

}  // namespace pv::physics
