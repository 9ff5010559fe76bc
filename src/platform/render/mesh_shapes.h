// Generated meshes: cube, sphere, cylinder, quad and plane, centred on the origin, with unit normals,
// UV channel 0 and front faces outward. Sizes follow the usual primitives: a unit cube, a sphere of
// diameter 1, a cylinder of diameter 1 and height 2 along Y, a unit quad in XY facing -Z (towards a
// camera looking along +Z), a plane in XZ facing +Y.
#pragma once

#include <memory>

#include "platform/render/mesh.h"

namespace pv::render::shapes {

std::shared_ptr<Mesh> Cube(float size = 1);
// `segments` around the equator (at least 3), `rings` from pole to pole (at least 2).
std::shared_ptr<Mesh> Sphere(float radius = 0.5f, int segments = 24, int rings = 16);
std::shared_ptr<Mesh> Cylinder(float radius = 0.5f, float height = 2, int segments = 24);
std::shared_ptr<Mesh> Quad(float width = 1, float height = 1);
// `cells` × `cells` squares (at least 1).
std::shared_ptr<Mesh> Plane(float size = 10, int cells = 10);

}  // namespace pv::render::shapes
