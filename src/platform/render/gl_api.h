// OpenGL entry points for the GL back-end. On the desktop, OpenGL 3.3 core linked straight from
// GLVND's libOpenGL, which exports the core functions for whatever context SDL made current (GLX
// or EGL). In the browser, OpenGL ES 3.0 (WebGL 2), which has every call the renderer makes.
#pragma once

#ifdef __EMSCRIPTEN__
#include <GLES3/gl3.h>
#else
#ifndef GL_GLEXT_PROTOTYPES
#define GL_GLEXT_PROTOTYPES 1
#endif
#include <GL/glcorearb.h>
#endif

namespace platform::gl {

// The oldest context the renderer draws on.
#ifdef __EMSCRIPTEN__
inline constexpr int kMinMajorVersion = 3, kMinMinorVersion = 0;
inline constexpr const char* kContextName = "OpenGL ES 3.0";
#else
inline constexpr int kMinMajorVersion = 3, kMinMinorVersion = 3;
inline constexpr const char* kContextName = "OpenGL 3.3";
#endif

}  // namespace platform::gl
