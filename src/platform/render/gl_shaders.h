// GLSL sources of the GL back-end and the program builder.
#pragma once

#include <string>

#include "platform/render/gl_api.h"

namespace platform::gl {

extern const char* const kSceneVertexShader;
extern const char* const kSceneFragmentShader;
extern const char* const kFlatVertexShader;
extern const char* const kFlatFragmentShader;

// Compiles and links; 0 with the compiler's log in *error on failure.
GLuint buildProgram(const char* vertexSource, const char* fragmentSource, const char* name,
                    std::string* error);

}  // namespace platform::gl
