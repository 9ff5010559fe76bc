#include <SDL.h>

#include "platform/render/gl_context.h"

namespace pv::render {

GlContextKind RequestGlContext() {
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
  return {.name = "OpenGL 3.3 core", .gles = false};
}

}  // namespace pv::render
