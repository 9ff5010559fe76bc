// Shaders by the names content uses: the built-in ones ("Palvex/Lit" ...) and those a library adds,
// once, in its own .cpp file, by the function that makes the shader (it is found by its name()):
//
//   PV_REGISTER_SHADER(VignetteShader);
//
// Registration runs while the program starts and only takes the function's address.
// Depends on the shaders and the content fields.
#pragma once

#include <memory>
#include <string_view>

#include "platform/assets/fields.h"
#include "platform/render/shader.h"

namespace pv::render {

using MakeShader = std::shared_ptr<const Shader> (*)();

bool RegisterShader(MakeShader make);
// A built-in or registered shader by name, or nullptr.
std::shared_ptr<const Shader> FindShader(std::string_view name);
// Reads a shader field by name; an unknown name is a problem at the field and keeps the value.
void ReadShaderField(assets::FieldReader& f, std::string_view field, std::shared_ptr<const Shader>& shader);

}  // namespace pv::render

#define PV_SHADER_CONCAT2(a, b) a##b
#define PV_SHADER_CONCAT(a, b) PV_SHADER_CONCAT2(a, b)
#define PV_REGISTER_SHADER(make) \
  [[maybe_unused]] static const bool PV_SHADER_CONCAT(pvShaderRegistered_, __COUNTER__) = ::pv::render::RegisterShader(&make)
