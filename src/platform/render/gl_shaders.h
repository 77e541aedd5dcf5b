// GLSL sources of the GL back-end and the program builder.
#pragma once

#include <string>

#include "platform/render/gl_api.h"

namespace platform::gl {

extern const char* const kSceneVertexShader;
extern const char* const kSceneFragmentShader;
extern const char* const kFlatVertexShader;
extern const char* const kFlatFragmentShader;

// Sources start after the preamble, which holds the #version line and any #defines. The browser's
// GLSL ES wants its precision said; high precision keeps the world's far coordinates steady.
#ifdef __EMSCRIPTEN__
#define MALLDAY_GLSL_VERSION "#version 300 es\nprecision highp float;\nprecision highp int;\n"
#else
#define MALLDAY_GLSL_VERSION "#version 330 core\n"
#endif
inline constexpr const char* kPlainPreamble = MALLDAY_GLSL_VERSION;
inline constexpr const char* kTexturedPreamble = MALLDAY_GLSL_VERSION "#define TEXTURED 1\n";
// The scene shader for each fog mode (index: FogMode), plain and textured.
inline constexpr const char* kScenePreambles[3][2] = {
    {kPlainPreamble, kTexturedPreamble},
    {MALLDAY_GLSL_VERSION "#define FOG_LINEAR 1\n", MALLDAY_GLSL_VERSION "#define FOG_LINEAR 1\n#define TEXTURED 1\n"},
    {MALLDAY_GLSL_VERSION "#define FOG_EXPONENTIAL 1\n",
     MALLDAY_GLSL_VERSION "#define FOG_EXPONENTIAL 1\n#define TEXTURED 1\n"},
};
inline constexpr const char* kShapedPreamble = MALLDAY_GLSL_VERSION "#define SHAPED 1\n";
inline constexpr const char* kUntexturedPreamble = MALLDAY_GLSL_VERSION "#define UNTEXTURED 1\n";
inline constexpr const char* kShapedUntexturedPreamble =
    MALLDAY_GLSL_VERSION "#define SHAPED 1\n#define UNTEXTURED 1\n";

// Compiles and links; 0 with the compiler's log in *error on failure.
GLuint buildProgram(const char* vertexSource, const char* fragmentSource, const char* name, std::string* error,
                    const char* preamble = kPlainPreamble);

}  // namespace platform::gl
