/*
 * Asks SDL for the X11 handles behind a window, then copies its pixels from the X server row by
 * row.
 */
#include "window_pixels.h"

#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace pv::render::testing {

std::optional<std::vector<unsigned long>> WindowPixels(SDL_Window* window, int width, int height) {
  SDL_SysWMinfo info;
  // SDL checks this version before it fills the struct, so it must be set before the query.
  SDL_VERSION(&info.version);
  if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return std::nullopt;
  XImage* image = XGetImage(info.info.x11.display, info.info.x11.window, 0, 0, unsigned(width), unsigned(height),
                            AllPlanes, ZPixmap);
  if (!image) return std::nullopt;
  std::vector<unsigned long> pixels;
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) pixels.push_back(XGetPixel(image, x, y) & 0xffffff);
  }
  XDestroyImage(image);
  return pixels;
}

}  // namespace pv::render::testing
