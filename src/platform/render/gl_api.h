// The GL entry points. Desktop Linux links them straight from libGL (GL 3.3 core prototypes);
// a GLES 3 build would include <GLES3/gl3.h> here instead, and nothing else changes.
#pragma once

#ifndef GL_GLEXT_PROTOTYPES
#define GL_GLEXT_PROTOTYPES 1
#endif
#include <GL/glcorearb.h>
