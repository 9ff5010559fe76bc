/*
 * Generates simple meshes centred on the origin. Each function adds corners to a Builder, joins
 * the returned vertex numbers into triangles, and ends with Build(), which moves the arrays into a
 * Mesh and so is called once per Builder. Vertices must be added before their triangles, because
 * the winding is worked out from stored positions and normals. Points that need several normals or
 * texture coordinates are repeated as separate vertices.
 */
#include "platform/render/mesh_shapes.h"

#include <algorithm>
#include <cmath>

namespace pv::render::shapes {

namespace {

// Collects vertices and triangles; each triangle is wound so that its front faces the way its
// vertex normals point, so the shapes below only list corners and never think about winding.
struct Builder {
  std::vector<Vec3> positions;
  std::vector<Vec3> normals;
  std::vector<Vec2> uvs;
  std::vector<std::uint32_t> indices;

  // Numbers are handed out consecutively, and callers rely on it when they write first + 1. The
  // normal may have any length except zero, which cannot be normalized.
  std::uint32_t Vertex(Vec3 p, Vec3 n, Vec2 uv) {
    positions.push_back(p);
    normals.push_back(glm::normalize(n));
    uvs.push_back(uv);
    return std::uint32_t(positions.size() - 1);
  }
  void Triangle(std::uint32_t a, std::uint32_t b, std::uint32_t c) {
    Vec3 face = glm::cross(positions[b] - positions[a], positions[c] - positions[a]);
    if (glm::dot(face, face) < 1e-12f) return;  // degenerate (a pole of the sphere)
    // A negative dot product means the face points against its vertex normals; swapping two
    // corners reverses the winding.
    if (glm::dot(face, normals[a] + normals[b] + normals[c]) < 0) std::swap(b, c);
    indices.insert(indices.end(), {a, b, c});
  }
  // Corners must follow the outline, in either direction, because the quad is split along the
  // diagonal from a to c.
  void QuadFace(std::uint32_t a, std::uint32_t b, std::uint32_t c, std::uint32_t d) {
    Triangle(a, b, c);
    Triangle(a, c, d);
  }
  std::shared_ptr<Mesh> Build(std::string name) {
    auto mesh = std::make_shared<Mesh>(std::move(name));
    // Positions go first: the mesh checks the other arrays' sizes and the indices against its
    // vertex count.
    mesh->SetVertices(std::move(positions));
    mesh->SetNormals(std::move(normals));
    mesh->SetUVs(0, std::move(uvs));
    mesh->SetTriangles(std::move(indices));
    return mesh;
  }
};

}  // namespace

std::shared_ptr<Mesh> Cube(float size) {
  Builder b;
  float h = size * 0.5f;
  const Vec3 axes[3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
  for (int axis = 0; axis < 3; ++axis) {
    for (float sign : {1.f, -1.f}) {
      Vec3 n = axes[axis] * sign;
      // The next two axes in cyclic order span the face. For size 2 and the +X face, u is Y and v
      // is Z, so the first corner is (1, -1, -1). Faces share no vertices, which keeps the edges
      // hard.
      Vec3 u = axes[(axis + 1) % 3];
      Vec3 v = axes[(axis + 2) % 3];
      std::uint32_t first = b.Vertex((n - u - v) * h, n, {0, 0});
      b.Vertex((n + u - v) * h, n, {1, 0});
      b.Vertex((n + u + v) * h, n, {1, 1});
      b.Vertex((n - u + v) * h, n, {0, 1});
      b.QuadFace(first, first + 1, first + 2, first + 3);
    }
  }
  return b.Build("Cube");
}

std::shared_ptr<Mesh> Sphere(float radius, int segments, int rings) {
  segments = std::max(segments, 3);
  rings = std::max(rings, 2);
  Builder b;
  for (int r = 0; r <= rings; ++r) {
    float v = float(r) / float(rings);
    float polar = v * math::kPi;  // 0 at the bottom pole
    // Runs to segments inclusive: the last column repeats the first position with u = 1 instead of
    // 0, so the texture does not run backwards across the seam.
    for (int s = 0; s <= segments; ++s) {
      float u = float(s) / float(segments);
      float azimuth = u * 2 * math::kPi;
      Vec3 n(std::sin(polar) * std::cos(azimuth), -std::cos(polar), std::sin(polar) * std::sin(azimuth));
      b.Vertex(n * radius, n, {u, v});
    }
  }
  // A ring holds segments + 1 vertices: with 8 segments, at(2, 3) is 2 * 9 + 3 = 21.
  auto at = [&](int r, int s) { return std::uint32_t(r * (segments + 1) + s); };
  for (int r = 0; r < rings; ++r) {
    // In the rows touching a pole two corners of the quad coincide, and Triangle() drops the half
    // that has no area.
    for (int s = 0; s < segments; ++s) b.QuadFace(at(r, s), at(r + 1, s), at(r + 1, s + 1), at(r, s + 1));
  }
  return b.Build("Sphere");
}

std::shared_ptr<Mesh> Cylinder(float radius, float height, int segments) {
  segments = std::max(segments, 3);
  Builder b;
  float h = height * 0.5f;
  auto ring = [&](int s) {
    float a = float(s) / float(segments) * 2 * math::kPi;
    return Vec3(std::cos(a), 0, std::sin(a));
  };
  // The side: two rings with outward normals, the seam vertex repeated for its texture coordinate.
  std::uint32_t side = std::uint32_t(b.positions.size());
  for (int s = 0; s <= segments; ++s) {
    Vec3 d = ring(s);
    float u = float(s) / float(segments);
    b.Vertex(d * radius + Vec3(0, -h, 0), d, {u, 0});
    b.Vertex(d * radius + Vec3(0, h, 0), d, {u, 1});
  }
  for (int s = 0; s < segments; ++s) {
    // Each step added a bottom and a top vertex, so s = 2 starts at side + 4, and the order i, i +
    // 1, i + 3, i + 2 walks around the quad.
    std::uint32_t i = side + std::uint32_t(2 * s);
    b.QuadFace(i, i + 1, i + 3, i + 2);
  }
  // The caps: a centre and a ring each, facing up and down.
  for (float sign : {1.f, -1.f}) {
    Vec3 n(0, sign, 0);
    // The caps get their own rim vertices, since the side's normals point outwards rather than up
    // or down.
    std::uint32_t centre = b.Vertex(n * h, n, {0.5f, 0.5f});
    for (int s = 0; s <= segments; ++s) {
      Vec3 d = ring(s);
      // Maps the unit circle into the texture square: direction (1, 0, 0) lands at (1, 0.5).
      b.Vertex(d * radius + n * h, n, {0.5f + d.x * 0.5f, 0.5f + d.z * 0.5f});
    }
    // Rim vertex s is centre + 1 + s, and the repeated last one closes the fan without wrapping
    // the index.
    for (int s = 0; s < segments; ++s) b.Triangle(centre, centre + 1 + std::uint32_t(s), centre + 2 + std::uint32_t(s));
  }
  return b.Build("Cylinder");
}

std::shared_ptr<Mesh> Quad(float width, float height) {
  Builder b;
  // The front faces -Z, towards a viewer looking along +Z, with u growing to +X and v to +Y.
  Vec3 n(0, 0, -1);
  float w = width * 0.5f, h = height * 0.5f;
  std::uint32_t first = b.Vertex({-w, -h, 0}, n, {0, 0});
  b.Vertex({w, -h, 0}, n, {1, 0});
  b.Vertex({w, h, 0}, n, {1, 1});
  b.Vertex({-w, h, 0}, n, {0, 1});
  b.QuadFace(first, first + 1, first + 2, first + 3);
  return b.Build("Quad");
}

std::shared_ptr<Mesh> Plane(float size, int cells) {
  cells = std::max(cells, 1);
  Builder b;
  for (int z = 0; z <= cells; ++z) {
    for (int x = 0; x <= cells; ++x) {
      // The grid fraction serves as both texture coordinate and position: with 2 cells and size
      // 10, fractions 0, 0.5 and 1 give -5, 0 and 5.
      Vec2 uv(float(x) / float(cells), float(z) / float(cells));
      b.Vertex({(uv.x - 0.5f) * size, 0, (uv.y - 0.5f) * size}, {0, 1, 0}, uv);
    }
  }
  auto at = [&](int z, int x) { return std::uint32_t(z * (cells + 1) + x); };
  for (int z = 0; z < cells; ++z) {
    for (int x = 0; x < cells; ++x) b.QuadFace(at(z, x), at(z + 1, x), at(z + 1, x + 1), at(z, x + 1));
  }
  return b.Build("Plane");
}

}  // namespace pv::render::shapes
