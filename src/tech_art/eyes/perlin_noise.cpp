#include "tech_art/eyes/perlin_noise.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>

namespace palvex::tech_art {
namespace {

// A fixed shuffle of 0..255, made once from a small linear congruential sequence.
const std::array<std::uint8_t, 512>& Permutation() {
  static const std::array<std::uint8_t, 512> table = [] {
    std::array<std::uint8_t, 512> p{};
    for (int i = 0; i < 256; ++i) p[i] = std::uint8_t(i);
    std::uint32_t state = 0x2545F491u;
    for (int i = 255; i > 0; --i) {
      state = state * 1664525u + 1013904223u;
      int j = int((state >> 8) % std::uint32_t(i + 1));
      std::swap(p[i], p[j]);
    }
    for (int i = 0; i < 256; ++i) p[256 + i] = p[i];
    return p;
  }();
  return table;
}

float Fade(float t) { return t * t * t * (t * (t * 6 - 15) + 10); }

// The dot product of (x, y) with one of eight gradient directions picked by the hash.
float Gradient(int hash, float x, float y) {
  switch (hash & 7) {
    case 0: return x + y;
    case 1: return -x + y;
    case 2: return x - y;
    case 3: return -x - y;
    case 4: return x;
    case 5: return -x;
    case 6: return y;
    default: return -y;
  }
}

}  // namespace

float PerlinNoise(float x, float y) {
  const auto& p = Permutation();
  float fx = std::floor(x), fy = std::floor(y);
  int xi = int(fx) & 255, yi = int(fy) & 255;
  float dx = x - fx, dy = y - fy;
  float u = Fade(dx), v = Fade(dy);
  int aa = p[p[xi] + yi], ab = p[p[xi] + yi + 1], ba = p[p[xi + 1] + yi], bb = p[p[xi + 1] + yi + 1];
  float bottom = std::lerp(Gradient(aa, dx, dy), Gradient(ba, dx - 1, dy), u);
  float top = std::lerp(Gradient(ab, dx, dy - 1), Gradient(bb, dx - 1, dy - 1), u);
  // The raw value lies within -1..1 (|x| + |y| gradients peak there at the cell's middle).
  float value = std::lerp(bottom, top, v);
  return std::clamp(0.5f + 0.5f * value, 0.f, 1.f);
}

}  // namespace palvex::tech_art
