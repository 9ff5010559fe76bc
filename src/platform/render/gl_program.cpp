/*
 * Compiles and links a shader variant, then sorts its uniforms into built-in slots and named
 * properties. A failure at either step returns nothing with the log in the error string, and the
 * move-only owners delete whatever was made so far. A successful build ends with no program in
 * use, so callers select theirs afterwards.
 */
#include "platform/render/gl_program.h"

#include <string_view>

namespace pv::render::gl {

namespace {

ShaderObject Compile(GLenum stage, const std::string& source, std::string& error) {
  ShaderObject shader(glCreateShader(stage));
  const char* text = source.c_str();
  glShaderSource(shader.id(), 1, &text, nullptr);
  glCompileShader(shader.id());
  GLint ok = 0;
  glGetShaderiv(shader.id(), GL_COMPILE_STATUS, &ok);
  if (!ok) {
    char log[1024] = {};
    glGetShaderInfoLog(shader.id(), sizeof log, nullptr, log);
    error = std::string(stage == GL_VERTEX_SHADER ? "vertex: " : "fragment: ") + log;
    return {};
  }
  return shader;
}

}  // namespace

std::optional<Program> Program::Build(const std::string& header, const std::vector<std::string>& defines,
                                      const std::string& vertex, const std::string& fragment, std::string& error) {
  // The header goes first because GLSL wants #version ahead of everything else. Line numbers in
  // the GL log count these added lines too.
  std::string prelude = header;
  for (const std::string& define : defines) prelude += "#define " + define + " 1\n";
  ShaderObject vs = Compile(GL_VERTEX_SHADER, prelude + vertex, error);
  if (!vs) return std::nullopt;
  ShaderObject fs = Compile(GL_FRAGMENT_SHADER, prelude + fragment, error);
  if (!fs) return std::nullopt;

  Program program;
  program.program_ = ProgramObject(glCreateProgram());
  GLuint id = program.program_.id();
  glAttachShader(id, vs.id());
  glAttachShader(id, fs.id());
  // Locations take effect at link time, so they are bound before it. Names the shader does not use
  // do no harm.
  glBindAttribLocation(id, kPosition, "a_position");
  glBindAttribLocation(id, kNormal, "a_normal");
  glBindAttribLocation(id, kColor, "a_color");
  // a_uv0 to a_uv3 get locations 3 to 6.
  for (GLuint uv = 0; uv < 4; ++uv) glBindAttribLocation(id, kUv0 + uv, ("a_uv" + std::to_string(uv)).c_str());
  glLinkProgram(id);
  GLint ok = 0;
  glGetProgramiv(id, GL_LINK_STATUS, &ok);
  if (!ok) {
    char log[1024] = {};
    glGetProgramInfoLog(id, sizeof log, nullptr, log);
    error = std::string("link: ") + log;
    return std::nullopt;
  }

  GLint count = 0;
  glGetProgramiv(id, GL_ACTIVE_UNIFORMS, &count);
  // glUniform1i below writes to the program in use.
  glUseProgram(id);
  GLint nextUnit = 0;
  for (GLint i = 0; i < count; ++i) {
    char name[128] = {};
    GLint size = 0;
    GLenum type = 0;
    glGetActiveUniform(id, GLuint(i), sizeof name, nullptr, &size, &type, name);
    GLint location = glGetUniformLocation(id, name);
    std::string_view n(name);
    BuiltinUniforms& b = program.builtins_;
    struct Role {
      std::string_view name;
      GLint* slot;
    } roles[] = {{"pv_Model", &b.model},       {"pv_View", &b.view},
                 {"pv_Projection", &b.projection}, {"pv_NormalMatrix", &b.normalMatrix},
                 {"pv_CameraPosition", &b.cameraPosition}, {"pv_LightDirection", &b.lightDirection},
                 {"pv_LightColor", &b.lightColor}, {"pv_Ambient", &b.ambient},
                 {"pv_FogColor", &b.fogColor},     {"pv_FogRange", &b.fogRange}};
    bool builtin = false;
    // A built-in the shader lacks keeps location -1. One that is found never becomes a property,
    // so a material cannot override it.
    for (const Role& role : roles) {
      if (role.name == n) {
        *role.slot = location;
        builtin = true;
      }
    }
    if (builtin) continue;
    PropertyUniform uniform{std::string(n), location, type};
    if (type == GL_SAMPLER_2D) {
      // Units count up from 0 in the order GL lists the samplers. The program remembers the
      // assignment, so drawing only has to bind textures to these units.
      uniform.unit = nextUnit++;
      glUniform1i(location, uniform.unit);
    }
    program.properties_.push_back(std::move(uniform));
  }
  glUseProgram(0);
  // The shader owners die here, but GL keeps attached shaders until the program itself is deleted.
  return program;
}

}  // namespace pv::render::gl
