/*
 * Resolves shader names from content: built-in shaders win over registered ones of the same name.
 */
#include "platform/render/shader_names.h"

#include <string>
#include <vector>

namespace pv::render {
namespace {
// Built at the first call, so registrations from other .cpp files work in whatever order their
// statics initialise.
std::vector<MakeShader>& Registered() {
  static std::vector<MakeShader> list;
  return list;
}
}  // namespace

bool RegisterShader(MakeShader make) {
  Registered().push_back(make);
  return true;
}

std::shared_ptr<const Shader> FindShader(std::string_view name) {
  if (auto builtin = Shader::FindBuiltin(name)) return builtin;
  // The name is known only once the shader is made, so a lookup runs each maker until one matches.
  for (MakeShader make : Registered()) {
    auto shader = make();
    if (shader->name() == name) return shader;
  }
  return nullptr;
}

void ReadShaderField(assets::FieldReader& f, std::string_view field, std::shared_ptr<const Shader>& shader) {
  std::string name;
  f(field, name);
  // An empty name keeps the current shader and reports no problem.
  if (name.empty()) return;
  if (auto found = FindShader(name)) {
    shader = std::move(found);
  } else {
    std::string path = f.path();
    assets::AppendPointer(path, field);
    f.context().problems->push_back({f.context().file, path, "expected the name of a shader, no shader is named \"" + name + "\""});
  }
}

}  // namespace pv::render
