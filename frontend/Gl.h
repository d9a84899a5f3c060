#pragma once
// OpenGL 3.3 core entry points, straight from the GL library: no loader is needed for an SDL window or an
// EGL context with Mesa.

#define GL_GLEXT_PROTOTYPES 1
#include <GL/glcorearb.h>
