#include <SDL.h>

#include <cstddef>
#include <string_view>

#include "platform/render/gl_context.h"

namespace pv::render {

GlContextKind RequestGlContext() {
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
  return {.name = "OpenGL 3.3 core", .gles = false};
}

namespace {

// Whether a space-separated list of names holds this one.
bool Lists(std::string_view names, std::string_view name) {
  for (std::size_t end = 0; !names.empty(); names.remove_prefix(end + 1)) {
    end = names.find(' ');
    if (names.substr(0, end) == name) return true;
    if (end == std::string_view::npos) break;
  }
  return false;
}

}  // namespace

// On X11 with a GLX context, the copy-sub-buffer extension (Mesa's drivers have it, the software
// one too) copies a rectangle of the back buffer to the window without a swap. The GLX entry points
// are looked up through SDL, so the program needs no X11 headers or libraries of its own.
PartPresent FindPartPresent() {
  const char* driver = SDL_GetCurrentVideoDriver();
  if (!driver || std::string_view(driver) != "x11") return {};
  using CurrentContext = void* (*)();
  using CurrentDisplay = void* (*)();
  using CurrentDrawable = unsigned long (*)();
  using QueryContext = int (*)(void*, void*, int, int*);
  using QueryExtensions = const char* (*)(void*, int);
  using CopySubBuffer = void (*)(void*, unsigned long, int, int, int, int);
  auto currentContext = reinterpret_cast<CurrentContext>(SDL_GL_GetProcAddress("glXGetCurrentContext"));
  auto currentDisplay = reinterpret_cast<CurrentDisplay>(SDL_GL_GetProcAddress("glXGetCurrentDisplay"));
  auto currentDrawable = reinterpret_cast<CurrentDrawable>(SDL_GL_GetProcAddress("glXGetCurrentDrawable"));
  auto queryContext = reinterpret_cast<QueryContext>(SDL_GL_GetProcAddress("glXQueryContext"));
  auto queryExtensions = reinterpret_cast<QueryExtensions>(SDL_GL_GetProcAddress("glXQueryExtensionsString"));
  auto copySubBuffer = reinterpret_cast<CopySubBuffer>(SDL_GL_GetProcAddress("glXCopySubBufferMESA"));
  // SDL may drive X11 through EGL; then no GLX context is current.
  if (!currentContext || !currentDisplay || !currentDrawable || !queryContext || !queryExtensions ||
      !copySubBuffer || !currentContext()) {
    return {};
  }
  void* display = currentDisplay();
  unsigned long drawable = currentDrawable();
  constexpr int kGlxScreen = 0x800C;
  int screen = 0;
  if (!display || !drawable || queryContext(display, currentContext(), kGlxScreen, &screen) != 0) return {};
  const char* extensions = queryExtensions(display, screen);
  if (!extensions || !Lists(extensions, "GLX_MESA_copy_sub_buffer")) return {};
  // The entry point flushes the context's drawing before it copies.
  return [=](int x, int y, int width, int height) { copySubBuffer(display, drawable, x, y, width, height); };
}

}  // namespace pv::render
