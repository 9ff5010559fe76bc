// A scene built in code that shows the renderer's look: lit meshes in bright flat colours on a
// ground plane under a gradient sky, seen by a portrait camera tagged "MainCamera". Serves the
// windowed program until content scenes replace it, and the render benchmark (with more meshes).
#pragma once

namespace pv {
class Scene;
}

namespace pv::render {

// Fills the scene: a camera, a ground and `meshes` lit meshes (cubes, spheres and cylinders).
void BuildDemoScene(Scene& scene, int meshes = 14);

}  // namespace pv::render
