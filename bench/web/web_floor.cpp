// The web floor: the least an SDL2 + WebGL 2 emscripten page does before its first frame (SDL
// video, a WebGL 2 context, one cleared frame per animation frame). The page's first-frame time is
// the floor the game's page is measured against (bench/web/measure.js).
#include <GLES3/gl3.h>
#include <SDL.h>
#include <emscripten.h>

namespace {

SDL_Window* window = nullptr;
bool reported = false;

void Frame() {
  glClearColor(0.1f, 0.14f, 0.2f, 1);
  glClear(GL_COLOR_BUFFER_BIT);
  SDL_GL_SwapWindow(window);
  if (!reported) {
    glFinish();
    reported = true;
    // Counted once this callback has returned and the page can show the frame, as the game's is.
    EM_ASM(setTimeout(function() { window.palvexFirstFrameAt = performance.now(); }, 0));
  }
}

}  // namespace

int main() {
  SDL_Init(SDL_INIT_VIDEO);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
  window = SDL_CreateWindow("floor", 0, 0, 540, 960, SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  SDL_GL_CreateContext(window);
  emscripten_set_main_loop(&Frame, 0, 1);
}
