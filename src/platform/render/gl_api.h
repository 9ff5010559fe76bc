// The GL entry points. Desktop Linux links them straight from libGL (GL 3.3 core prototypes); the
// browser build (emscripten) has the GLES 3.0 ones of WebGL 2. The renderer uses only what both have.
#pragma once

#ifdef __EMSCRIPTEN__
#include <GLES3/gl3.h>
// GLES has the depth range in floats only.
inline void glDepthRange(double nearValue, double farValue) { glDepthRangef(GLfloat(nearValue), GLfloat(farValue)); }
#else
#ifndef GL_GLEXT_PROTOTYPES
#define GL_GLEXT_PROTOTYPES 1
#endif
#include <GL/glcorearb.h>
#endif
