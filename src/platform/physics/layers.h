// Physics layers: up to 32 named layers (a scene object's layer is its index) and the symmetric
// collision matrix saying which layers touch. Every pair collides until told otherwise.
// Changes to the matrix apply to pairs of colliders that meet from then on.
// Depends on nothing but the standard library.
#pragma once

#include <array>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

namespace pv::physics {

using LayerMask = std::uint32_t;
constexpr int kLayerCount = 32;
constexpr LayerMask kAllLayers = 0xffffffffu;
// What ray casts test when the caller gives no mask.
constexpr LayerMask kDefaultRaycastLayers = kAllLayers;

class Layers {
 public:
  Layers();

  // Names a layer; index 0..31. An empty name frees it.
  void SetName(int layer, std::string name);
  // The layer's name ("" when unnamed or out of range).
  const std::string& Name(int layer) const;
  // The index of the named layer, or -1.
  int NameToLayer(std::string_view name) const;
  // The mask of the named layers; unknown names add nothing.
  LayerMask GetMask(std::initializer_list<std::string_view> names) const;

  // Whether colliders on the two layers touch (and trigger each other).
  bool Collide(int a, int b) const;
  void SetCollide(int a, int b, bool collide);
  // The layers that touch `layer`.
  LayerMask CollisionMask(int layer) const;

 private:
  std::array<std::string, kLayerCount> names_;
  std::array<LayerMask, kLayerCount> matrix_;
};

// Bit of a layer index in a mask (0 for indices out of range).
constexpr LayerMask LayerBit(int layer) { return layer >= 0 && layer < kLayerCount ? LayerMask(1) << layer : 0; }

}  // namespace pv::physics
