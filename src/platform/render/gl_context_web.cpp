#include <SDL.h>

#include "platform/render/gl_context.h"

namespace pv::render {

// SDL's emscripten backend makes a WebGL 2 context for an ES 3 request.
GlContextKind RequestGlContext() {
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
  return {.name = "WebGL 2", .gles = true};
}

// The browser composes the canvas whole, and clears its drawing buffer after each frame.
PartPresent FindPartPresent() { return {}; }

}  // namespace pv::render
