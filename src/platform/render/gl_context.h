// The kind of GL context this platform draws with: the desktop's GL 3.3 core profile, the
// browser's WebGL 2 (GLES 3.0). One implementation per platform (gl_context_desktop.cpp,
// gl_context_web.cpp); the window asks for it, the renderer picks its shader header by it.
#pragma once

#include <functional>

namespace pv::render {

struct GlContextKind {
  const char* name;  // for messages: "OpenGL 3.3 core", "WebGL 2"
  bool gles;         // GLES shading language (#version 300 es)
};

// Sets SDL's context attributes for this platform's context (before the window opens) and says
// which it is.
GlContextKind RequestGlContext();

// Puts a rectangle of the back buffer onto the window (pixels, origin bottom-left, as glScissor
// takes them) and leaves the back buffer as it is, so that the next frame can draw over its
// picture in part. The rest of the window keeps what it shows.
using PartPresent = std::function<void(int x, int y, int width, int height)>;

// The current context's part present; empty where the platform has none (then every frame is
// presented by swapping, and the back buffer holds nothing after a swap).
PartPresent FindPartPresent();

}  // namespace pv::render
