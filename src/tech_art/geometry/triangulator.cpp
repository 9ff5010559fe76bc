#include "tech_art/geometry/triangulator.h"

namespace palvex::tech_art {

namespace {

// One pass around the ring: anchored at a, clips b when (a, b, c) is an empty convex corner (or a
// straight one, without a triangle), else keeps b as the next anchor. Appends the triangles, as
// indices into the ring, and returns the ring positions it kept (always including 0).
std::vector<int> ClipPass(std::span<const pv::Vec3> ring, std::vector<std::uint32_t>& tris) {
  const int n = int(ring.size());
  std::vector<int> kept{0};
  int a = 0, b = 1, c = 2 % n;
  while (c != 1) {
    const int orientation = Triangulator::Orientation(ring[a], ring[b], ring[c]);
    if (orientation == 1 && !Triangulator::ContainsVertex(ring, a, b, c)) {
      tris.insert(tris.end(), {std::uint32_t(a), std::uint32_t(b), std::uint32_t(c)});
    } else if (orientation != 0) {
      kept.push_back(b);
      a = b;
    }
    b = c;
    c = (c + 1) % n;
  }
  return kept;
}

}  // namespace

std::vector<std::uint32_t> Triangulator::Execute(std::span<const pv::Vec3> vertices) {
  return ExecuteRecursively(vertices);
}

// Each pass works on the ring the previous one kept; the passes run as a loop rather than as
// recursion, so that a long ring cannot exhaust the stack. `original` maps ring positions back to
// the caller's indices.
std::vector<std::uint32_t> Triangulator::ExecuteRecursively(std::span<const pv::Vec3> vertices) {
  std::vector<std::uint32_t> tris;
  std::vector<pv::Vec3> ring(vertices.begin(), vertices.end());
  std::vector<std::uint32_t> original(ring.size());
  for (size_t i = 0; i < original.size(); ++i) original[i] = std::uint32_t(i);

  while (ring.size() >= 3) {
    std::vector<std::uint32_t> passTris;
    std::vector<int> kept = ClipPass(ring, passTris);
    for (std::uint32_t i : passTris) tris.push_back(original[i]);
    if (kept.size() == ring.size()) break;  // nothing clipped: another pass would do the same
    std::vector<pv::Vec3> nextRing;
    std::vector<std::uint32_t> nextOriginal;
    for (int i : kept) {
      nextRing.push_back(ring[size_t(i)]);
      nextOriginal.push_back(original[size_t(i)]);
    }
    ring = std::move(nextRing);
    original = std::move(nextOriginal);
  }
  return tris;
}

int Triangulator::Orientation(const pv::Vec3& p, const pv::Vec3& q, const pv::Vec3& r) {
  const float z = (r.x - q.x) * (q.y - p.y) - (r.y - q.y) * (q.x - p.x);
  return z > 0 ? 1 : (z < 0 ? -1 : 0);
}

bool Triangulator::ContainsVertex(std::span<const pv::Vec3> vertices, int i0, int i1, int i2) {
  for (int i = 0; i < int(vertices.size()); ++i) {
    if (i == i0 || i == i1 || i == i2) continue;
    const pv::Vec3& p = vertices[size_t(i)];
    if (Orientation(vertices[size_t(i0)], vertices[size_t(i1)], p) == 1 &&
        Orientation(vertices[size_t(i1)], vertices[size_t(i2)], p) == 1 &&
        Orientation(vertices[size_t(i2)], vertices[size_t(i0)], p) == 1) {
      return true;
    }
  }
  return false;
}

}  // namespace palvex::tech_art
