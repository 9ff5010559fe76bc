// Move-only owners of GL object names: each deletes its object when it dies. Created and destroyed
// on the main thread with the context current (the GL renderer owns them all and dies before the
// context does). When the context is lost, NextContext() is called once the new one is current:
// names made before it are forgotten instead of deleted, since the same number may name another
// object of the new context.
#pragma once

#include <utility>

#include "platform/render/gl_api.h"

namespace pv::render::gl {

// Which context the names made now belong to; grows with every lost context.
inline unsigned& ContextGeneration() {
  static unsigned generation = 1;
  return generation;
}
inline void NextContext() { ++ContextGeneration(); }

template <void (*Delete)(GLuint)>
class Object {
 public:
  Object() = default;
  explicit Object(GLuint id) : id_(id), context_(ContextGeneration()) {}
  ~Object() { Reset(); }
  Object(Object&& other) noexcept : id_(std::exchange(other.id_, 0)), context_(other.context_) {}
  Object& operator=(Object&& other) noexcept {
    if (this != &other) {
      Reset();
      id_ = std::exchange(other.id_, 0);
      context_ = other.context_;
    }
    return *this;
  }
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;

  GLuint id() const { return id_; }
  explicit operator bool() const { return id_ != 0; }
  void Reset() {
    GLuint id = std::exchange(id_, 0);
    if (id && context_ == ContextGeneration()) Delete(id);
  }

 private:
  GLuint id_ = 0;
  unsigned context_ = 0;
};

inline void DeleteBuffer(GLuint id) { glDeleteBuffers(1, &id); }
inline void DeleteVertexArray(GLuint id) { glDeleteVertexArrays(1, &id); }
inline void DeleteTexture(GLuint id) { glDeleteTextures(1, &id); }
inline void DeleteFramebuffer(GLuint id) { glDeleteFramebuffers(1, &id); }
inline void DeleteRenderbuffer(GLuint id) { glDeleteRenderbuffers(1, &id); }
inline void DeleteProgram(GLuint id) { glDeleteProgram(id); }
inline void DeleteShader(GLuint id) { glDeleteShader(id); }

using Buffer = Object<DeleteBuffer>;
using VertexArray = Object<DeleteVertexArray>;
using TextureObject = Object<DeleteTexture>;
using Framebuffer = Object<DeleteFramebuffer>;
using Renderbuffer = Object<DeleteRenderbuffer>;
using ProgramObject = Object<DeleteProgram>;
using ShaderObject = Object<DeleteShader>;

inline Buffer MakeBuffer() {
  GLuint id = 0;
  glGenBuffers(1, &id);
  return Buffer(id);
}
inline VertexArray MakeVertexArray() {
  GLuint id = 0;
  glGenVertexArrays(1, &id);
  return VertexArray(id);
}
inline TextureObject MakeTexture() {
  GLuint id = 0;
  glGenTextures(1, &id);
  return TextureObject(id);
}
inline Framebuffer MakeFramebuffer() {
  GLuint id = 0;
  glGenFramebuffers(1, &id);
  return Framebuffer(id);
}
inline Renderbuffer MakeRenderbuffer() {
  GLuint id = 0;
  glGenRenderbuffers(1, &id);
  return Renderbuffer(id);
}

}  // namespace pv::render::gl
