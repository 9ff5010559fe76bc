// Named shader inputs: floats, vectors (colours are stored as vectors, r g b a = x y z w) and
// textures, plus a set of keywords. Materials carry one, and so do the renderer's global shader
// properties; a shader reads a uniform of the same name ("_Color" is `uniform vec4 _Color;`) and sees
// each enabled keyword it declares as a #define. A revision tells a renderer whether a set changed
// since it last looked.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <variant>

#include "platform/engine/math.h"
#include "platform/render/texture.h"

namespace pv::render {

class PropertySet {
 public:
  using Value = std::variant<float, Vec4, std::shared_ptr<Texture>>;

  void SetFloat(std::string_view name, float value) { Set(name, value); }
  void SetVector(std::string_view name, const Vec4& value) { Set(name, value); }
  void SetColor(std::string_view name, const Color& value) { Set(name, Vec4(value.r, value.g, value.b, value.a)); }
  void SetTexture(std::string_view name, std::shared_ptr<Texture> texture) { Set(name, std::move(texture)); }

  // The stored value, or the fallback when the name is missing or holds another kind of value.
  float GetFloat(std::string_view name, float fallback = 0) const;
  Vec4 GetVector(std::string_view name, const Vec4& fallback = Vec4(0)) const;
  Color GetColor(std::string_view name, const Color& fallback = Color::Clear()) const;
  std::shared_ptr<Texture> GetTexture(std::string_view name) const;
  bool HasProperty(std::string_view name) const { return values_.find(name) != values_.end(); }
  const Value* Find(std::string_view name) const;

  void EnableKeyword(std::string_view keyword) {
    keywords_.emplace(keyword);
    Changed();
  }
  void DisableKeyword(std::string_view keyword);
  void SetKeyword(std::string_view keyword, bool enabled);
  bool IsKeywordEnabled(std::string_view keyword) const { return keywords_.find(keyword) != keywords_.end(); }

  const std::map<std::string, Value, std::less<>>& values() const { return values_; }
  const std::set<std::string, std::less<>>& keywords() const { return keywords_; }

  // Process-unique and new after every change: a set made, copied or changed never shows a revision
  // that any set showed before, so (address, revision) seen again means the same values.
  std::uint64_t revision() const { return revision_.value; }

 protected:
  void Changed() { revision_.Renew(); }

 private:
  struct Revision {
    Revision() { Renew(); }
    Revision(const Revision&) { Renew(); }
    Revision& operator=(const Revision&) {
      Renew();
      return *this;
    }
    void Renew();
    std::uint64_t value;
  };
  void Set(std::string_view name, Value value);
  Revision revision_;
  std::map<std::string, Value, std::less<>> values_;
  std::set<std::string, std::less<>> keywords_;
};

}  // namespace pv::render
