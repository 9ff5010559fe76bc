/*
 * Builds a Material from the fields of a JSON asset. VisitFields reads the shader first because a
 * material cannot be made without one, then applies the fixed fields, and last the maps of named
 * values, which ReadNamed hands over entry by entry.
 */
#include "platform/render/material_asset.h"

#include <string>
#include <vector>

#include "platform/assets/registry.h"
#include "platform/render/shader_names.h"

namespace pv::render {
namespace {

// A JSON object of named values of one kind: {"_Glossiness": 24, ...}; each is read, with its
// path, like a field, and handed to `set`.
template <typename T, typename Set>
void ReadNamed(assets::FieldReader& f, std::string_view field, Set set) {
  const assets::Json* values = f.Take(field);
  if (!values) return;
  std::string path = f.path();
  assets::AppendPointer(path, field);
  if (!values->is_object()) {
    // A value of the wrong kind is recorded as a problem and skipped, so the fields after it are
    // still read.
    f.context().problems->push_back({f.context().file, path, "expected an object of property values by name, found " +
                                                                 std::string(assets::DescribeType(*values))});
    return;
  }
  assets::FieldReader reader(f.context(), values, path);
  for (const auto& [name, unused] : values->items()) {
    // Made anew for each entry, so a read that leaves it untouched cannot pass on the previous
    // entry's value.
    T value{};
    reader(name, value);
    set(name, value);
  }
}

}  // namespace

void MaterialAsset::VisitFields(assets::FieldReader& f) {
  std::shared_ptr<const Shader> shader = Shader::Lit();
  ReadShaderField(f, "shader", shader);
  material_ = std::make_shared<Material>(shader, assetPath());
  Color color = Color::White();
  std::shared_ptr<Texture> mainTexture;
  // Stays -1 when the field is absent, which selects the shader's own queue.
  int renderQueue = -1;
  std::vector<std::string> keywords;
  f("color", color)("mainTexture", mainTexture)("renderQueue", renderQueue)("keywords", keywords);
  material_->SetColor(color);
  if (mainTexture) material_->SetMainTexture(mainTexture);
  material_->SetRenderQueue(renderQueue);
  for (const std::string& keyword : keywords) material_->EnableKeyword(keyword);
  Material& m = *material_;
  // The maps come after the fixed fields, so "color" white with "_Color" red under "colors" ends
  // up red.
  ReadNamed<float>(f, "floats", [&](const std::string& name, float v) { m.SetFloat(name, v); });
  ReadNamed<Color>(f, "colors", [&](const std::string& name, const Color& v) { m.SetColor(name, v); });
  ReadNamed<Vec4>(f, "vectors", [&](const std::string& name, const Vec4& v) { m.SetVector(name, v); });
  ReadNamed<std::shared_ptr<Texture>>(f, "textures", [&](const std::string& name, const std::shared_ptr<Texture>& v) {
    m.SetTexture(name, v);
  });
}

PV_REGISTER_SETTINGS(MaterialAsset, "Material");

}  // namespace pv::render
