/*
 * Brings up SDL video, a window and a GL context in that order, and takes them down in reverse.
 * Open works in stages, and a stage that fails undoes the ones before it, so a Window object
 * exists only once all of them have worked. The size queries ask SDL on each call and keep no
 * copy, so they follow a resize without being told. RecreateContext changes the context under a
 * window that stays open.
 */
#include "platform/render/window.h"

#include <SDL.h>

#include <sstream>
#include <string>
#include <string_view>

#include "platform/render/gl_api.h"
#include "platform/render/gl_context.h"

namespace pv::render {

namespace {

// SDL falls back to a driver without a display (offscreen, dummy) when it finds none; that is a
// window nobody sees, so it counts only when SDL_VIDEODRIVER asked for it by name.
bool DisplayMissing(std::string& error) {
  const char* driver = SDL_GetCurrentVideoDriver();
  if (!driver || (std::string_view(driver) != "offscreen" && std::string_view(driver) != "dummy")) return false;
  const char* asked = SDL_getenv("SDL_VIDEODRIVER");
  // The variable may list several drivers: with "x11,dummy" and dummy running, the second name
  // matches and the window counts. Names must match whole, and an unset variable yields none, so
  // the fallback is then reported.
  std::stringstream names(asked ? asked : "");
  for (std::string name; std::getline(names, name, ',');) {
    if (name == driver) return false;
  }
  error = std::string("there is no display to open a window on: SDL found only its '") + driver +
          "' video driver, which SDL_VIDEODRIVER=" + driver + " asks for by name";
  return true;
}

}  // namespace

std::unique_ptr<Window> Window::Open(const WindowDesc& desc, std::string& error) {
  SDL_SetHint(SDL_HINT_ORIENTATIONS, "Portrait PortraitUpsideDown");
  // Touches and the mouse are told apart by the input model; no synthetic copies either way.
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    error = std::string("cannot start the video system: ") + SDL_GetError();
    return nullptr;
  }
  // SDL knows its current driver only once video has started, so the check cannot come earlier.
  if (DisplayMissing(error)) {
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    return nullptr;
  }
  // SDL reads GL attributes when it creates the window, so they have to be set before
  // SDL_CreateWindow.
  GlContextKind kind = RequestGlContext();
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  SDL_Window* window = SDL_CreateWindow(desc.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                        desc.width, desc.height,
                                        SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (!window) {
    error = std::string("cannot open a window: ") + SDL_GetError();
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    return nullptr;
  }
  SDL_GLContext context = SDL_GL_CreateContext(window);
  std::string missing;
  // The lookup needs a current context, which SDL_GL_CreateContext has just provided. The message
  // is built before the clean-up, because later SDL calls may replace the text of SDL_GetError.
  if (!context || !LoadGlFunctions(missing)) {
    error = context ? std::string("cannot use the ") + kind.name + " context: " + missing
                    : std::string("cannot create the ") + kind.name + " context: " + SDL_GetError();
    if (context) SDL_GL_DeleteContext(context);
    SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    return nullptr;
  }
  SDL_GL_SetSwapInterval(desc.vsync ? 1 : 0);
  // An empty PartPresent makes presentsInPart() false, which sends callers to Swap.
  PartPresent presentPart = desc.presentInPart ? FindPartPresent() : PartPresent{};
  return std::unique_ptr<Window>(new Window(window, context, desc.vsync, kind, std::move(presentPart)));
}

Window::~Window() {
  SDL_GL_DeleteContext(context_);
  SDL_DestroyWindow(window_);
  SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

bool Window::RecreateContext(std::string& error) {
  SDL_GL_DeleteContext(context_);
  context_ = SDL_GL_CreateContext(window_);
  if (!context_) {
    error = std::string("cannot create a new ") + kind_.name + " context: " + SDL_GetError();
    return false;
  }
  // The swap interval belongs to the context, so the new one needs it set again.
  SDL_GL_SetSwapInterval(vsync_ ? 1 : 0);
  return true;
}

glm::ivec2 Window::sizeInPoints() const {
  glm::ivec2 size;
  SDL_GetWindowSize(window_, &size.x, &size.y);
  return size;
}

glm::ivec2 Window::drawableSize() const {
  glm::ivec2 size;
  SDL_GL_GetDrawableSize(window_, &size.x, &size.y);
  return size;
}

float Window::pixelsPerPoint() const {
  int points = sizeInPoints().x;
  // A window 540 points wide with 1080 drawable pixels gives 2; a width of 0 gives 1 instead of a
  // division by zero.
  return points > 0 ? float(drawableSize().x) / float(points) : 1;
}

void Window::Swap() { SDL_GL_SwapWindow(window_); }

}  // namespace pv::render
