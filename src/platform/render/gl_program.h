// A linked GL program made from a shader's bodies: the GL flavour's header, one #define per enabled
// keyword, fixed attribute locations, and the list of its uniforms (built-in ones by role, the rest
// by property name). Depends on a current context.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/render/gl_objects.h"

namespace pv::render::gl {

// Attribute locations every program shares, so one vertex array serves every shader.
enum Attribute : GLuint { kPosition = 0, kNormal = 1, kColor = 2, kUv0 = 3 };  // uv n at kUv0 + n

struct PropertyUniform {
  std::string name;
  GLint location;
  GLenum type;      // GL_FLOAT, GL_FLOAT_VEC4, GL_SAMPLER_2D, ...
  GLint unit = -1;  // samplers: the texture unit
};

struct BuiltinUniforms {
  GLint model = -1, view = -1, projection = -1, normalMatrix = -1, cameraPosition = -1;
  GLint lightDirection = -1, lightColor = -1, ambient = -1, fogColor = -1, fogRange = -1;
};

class Program {
 public:
  // Compiles and links; on failure returns nothing and fills `error` with the GL log.
  static std::optional<Program> Build(const std::string& header, const std::vector<std::string>& defines,
                                      const std::string& vertex, const std::string& fragment, std::string& error);

  GLuint id() const { return program_.id(); }
  const BuiltinUniforms& builtins() const { return builtins_; }
  const std::vector<PropertyUniform>& properties() const { return properties_; }

 private:
  ProgramObject program_;
  BuiltinUniforms builtins_;
  std::vector<PropertyUniform> properties_;
};

}  // namespace pv::render::gl
