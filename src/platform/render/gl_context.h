// The kind of GL context this platform draws with: the desktop's GL 3.3 core profile, the
// browser's WebGL 2 (GLES 3.0). One implementation per platform (gl_context_desktop.cpp,
// gl_context_web.cpp); the window asks for it, the renderer picks its shader header by it.
#pragma once

namespace pv::render {

struct GlContextKind {
  const char* name;  // for messages: "OpenGL 3.3 core", "WebGL 2"
  bool gles;         // GLES shading language (#version 300 es)
};

// Sets SDL's context attributes for this platform's context (before the window opens) and says
// which it is.
GlContextKind RequestGlContext();

}  // namespace pv::render
