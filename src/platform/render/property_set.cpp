/*
 * Stores shader values and keywords by name and gives the set a new revision on each write. The
 * typed getters go through Find() and take the value only if it holds the kind they ask for.
 */
#include "platform/render/property_set.h"

#include <atomic>

namespace pv::render {

namespace {
std::atomic<std::uint64_t> lastRevision{0};
}  // namespace

// The atomic add alone makes numbers unique across threads; no other data is ordered by it, so
// relaxed is enough. The first number given is 1.
void PropertySet::Revision::Renew() { value = lastRevision.fetch_add(1, std::memory_order_relaxed) + 1; }

void PropertySet::Set(std::string_view name, Value value) {
  auto it = values_.find(name);
  if (it == values_.end()) {
    values_.emplace(std::string(name), std::move(value));
  } else {
    it->second = std::move(value);
  }
  // Renews even when the value is equal to the old one, as nothing is compared.
  Changed();
}

const PropertySet::Value* PropertySet::Find(std::string_view name) const {
  auto it = values_.find(name);
  return it == values_.end() ? nullptr : &it->second;
}

float PropertySet::GetFloat(std::string_view name, float fallback) const {
  const Value* v = Find(name);
  const float* f = v ? std::get_if<float>(v) : nullptr;
  return f ? *f : fallback;
}

Vec4 PropertySet::GetVector(std::string_view name, const Vec4& fallback) const {
  const Value* v = Find(name);
  const Vec4* vec = v ? std::get_if<Vec4>(v) : nullptr;
  return vec ? *vec : fallback;
}

Color PropertySet::GetColor(std::string_view name, const Color& fallback) const {
  // Reads through GetVector(), so a value stored by SetVector() also comes back as a colour.
  Vec4 v = GetVector(name, Vec4(fallback.r, fallback.g, fallback.b, fallback.a));
  return {v.x, v.y, v.z, v.w};
}

std::shared_ptr<Texture> PropertySet::GetTexture(std::string_view name) const {
  const Value* v = Find(name);
  const auto* t = v ? std::get_if<std::shared_ptr<Texture>>(v) : nullptr;
  return t ? *t : nullptr;
}

void PropertySet::DisableKeyword(std::string_view keyword) {
  auto it = keywords_.find(keyword);
  if (it != keywords_.end()) keywords_.erase(it);
  Changed();
}

void PropertySet::SetKeyword(std::string_view keyword, bool enabled) {
  if (enabled) {
    EnableKeyword(keyword);
  } else {
    DisableKeyword(keyword);
  }
}

}  // namespace pv::render
