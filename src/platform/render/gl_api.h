// OpenGL 3.3 core entry points for the GL back-end. Linked straight from GLVND's libOpenGL, which
// exports the core functions for whatever context SDL made current (GLX or EGL).
#pragma once

#ifndef GL_GLEXT_PROTOTYPES
#define GL_GLEXT_PROTOTYPES 1
#endif
#include <GL/glcorearb.h>
