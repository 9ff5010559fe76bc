// What the display shows in a window, read back from the X server (kept apart: Xlib's macros
// clash with the test framework's names).
#pragma once

#include <optional>
#include <vector>

struct SDL_Window;

namespace pv::render::testing {

// The window's top-left width × height pixels as 0xRRGGBB, top row first; nothing off X11.
std::optional<std::vector<unsigned long>> WindowPixels(SDL_Window* window, int width, int height);

}  // namespace pv::render::testing
