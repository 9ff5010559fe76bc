/*
 * Keeps a name and a collision mask for each layer; at first every layer collides with every other
 * and itself. Setters throw on a layer outside the range, while Name() and CollisionMask() answer
 * it with an empty name or an empty mask.
 */
#include "platform/physics/layers.h"

#include <stdexcept>

#include "platform/engine/format.h"

namespace pv::physics {

namespace {
void Check(const char* function, int layer) {
  if (layer < 0 || layer >= kLayerCount) throw std::out_of_range(Format("{0}: layer {1} is not in 0..31", function, layer));
}
// Name() returns a reference, so its fallback must outlive the call.
const std::string kNoName;
}  // namespace

Layers::Layers() {
  matrix_.fill(kAllLayers);
  names_[0] = "Default";
}

void Layers::SetName(int layer, std::string name) {
  Check("Layers::SetName()", layer);
  names_[size_t(layer)] = std::move(name);
}

const std::string& Layers::Name(int layer) const {
  return layer >= 0 && layer < kLayerCount ? names_[size_t(layer)] : kNoName;
}

int Layers::NameToLayer(std::string_view name) const {
  // Unnamed layers hold empty names, and an empty search would match the first of them.
  if (name.empty()) return -1;
  for (int i = 0; i < kLayerCount; ++i) {
    if (names_[size_t(i)] == name) return i;
  }
  return -1;
}

LayerMask Layers::GetMask(std::initializer_list<std::string_view> names) const {
  LayerMask mask = 0;
  for (std::string_view name : names) mask |= LayerBit(NameToLayer(name));
  return mask;
}

bool Layers::Collide(int a, int b) const { return (CollisionMask(a) & LayerBit(b)) != 0; }

void Layers::SetCollide(int a, int b, bool collide) {
  Check("Layers::SetCollide()", a);
  Check("Layers::SetCollide()", b);
  // Both rows change so that the order of the layers never matters: parting 3 and 5 clears bit 5
  // in row 3 and bit 3 in row 5.
  if (collide) {
    matrix_[size_t(a)] |= LayerBit(b);
    matrix_[size_t(b)] |= LayerBit(a);
  } else {
    matrix_[size_t(a)] &= ~LayerBit(b);
    matrix_[size_t(b)] &= ~LayerBit(a);
  }
}

LayerMask Layers::CollisionMask(int layer) const {
  return layer >= 0 && layer < kLayerCount ? matrix_[size_t(layer)] : 0;
}

}  // namespace pv::physics
