// Physics in content files: the component types templates and scenes name ("Rigidbody",
// "BoxCollider", "SphereCollider", "CapsuleCollider", "CylinderCollider", "MeshCollider",
// "HingeJoint", with the fields their VisitFields list), and the project file's layers.
// Depends on: assets (registry, Content), the physics components.
#pragma once

namespace pv {
class Engine;
}

namespace pv::physics {

class Layers;

// Copies the layer names and collision matrix of the engine's content project, when the engine has
// content and its project file exists; otherwise leaves the layers as they are.
void ReadProjectLayers(Engine& engine, Layers& layers);

}  // namespace pv::physics
