/*
 * Defines the GL function pointers as null, then fills them through SDL from the same list that
 * declares them, so one list entry adds a function everywhere.
 */
#include "platform/render/gl_api.h"

#include <SDL.h>

namespace pv::render {

#define PV_GL_DEFINE(type, name) type name = nullptr;
PV_GL_FUNCTIONS(PV_GL_DEFINE)
#undef PV_GL_DEFINE

bool LoadGlFunctions(std::string& error) {
// Pointers loaded before a missing one stay set.
#define PV_GL_LOAD(type, name)                                           \
  name = reinterpret_cast<type>(SDL_GL_GetProcAddress(#name));           \
  if (!name) {                                                           \
    error = std::string("the GL driver has no ") + #name;                \
    return false;                                                        \
  }
  PV_GL_FUNCTIONS(PV_GL_LOAD)
#undef PV_GL_LOAD
  return true;
}

}  // namespace pv::render
