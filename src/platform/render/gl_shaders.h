// GLSL sources of the GL back-end and the program builder.
#pragma once

#include <string>

#include "platform/render/gl_api.h"

namespace platform::gl {

extern const char* const kSceneVertexShader;
extern const char* const kSceneFragmentShader;
extern const char* const kFlatVertexShader;
extern const char* const kFlatFragmentShader;

// Sources start after the preamble, which holds the #version line and any #defines.
inline constexpr const char* kPlainPreamble = "#version 330 core\n";
inline constexpr const char* kTexturedPreamble = "#version 330 core\n#define TEXTURED 1\n";
inline constexpr const char* kShapedPreamble = "#version 330 core\n#define SHAPED 1\n";
inline constexpr const char* kUntexturedPreamble = "#version 330 core\n#define UNTEXTURED 1\n";
inline constexpr const char* kShapedUntexturedPreamble = "#version 330 core\n#define SHAPED 1\n#define UNTEXTURED 1\n";

// Compiles and links; 0 with the compiler's log in *error on failure.
GLuint buildProgram(const char* vertexSource, const char* fragmentSource, const char* name,
                    std::string* error, const char* preamble = kPlainPreamble);

}  // namespace platform::gl
