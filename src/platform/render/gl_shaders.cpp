// Shaders: forward-lit meshes (Lambert, a little Blinn-Phong, hemisphere ambient, fog) and the 2D
// pass (textured quads, rounded rectangles with borders, image fills).
#include "platform/render/gl_shaders.h"

#include <vector>

namespace platform::gl {

// Colours arrive in sRGB; lighting happens in linear light and goes back to sRGB at the end, so
// bright flat colours stay bright and shading falls off evenly. The curve is gamma 2 (square and
// square root): close to sRGB's and far cheaper per pixel on a software rasteriser.
//
// Lighting is worked out per vertex. For the flat faces of a low-poly world under one directional
// sun that is exact (the normal is the same all over a face); round shapes get smooth Gouraud
// shading. The pixel stage only applies the texture, fog and the gamma step, which keeps Mesa's
// llvmpipe (no GPU) well above 60 frames a second. TEXTURED is defined for the textured variant.
const char* const kSceneVertexShader = R"(
layout(location = 0) in vec3 a_position;
layout(location = 1) in vec3 a_normal;
layout(location = 2) in vec2 a_uv;
layout(location = 3) in vec4 a_color;
layout(location = 4) in vec4 i_model0;
layout(location = 5) in vec4 i_model1;
layout(location = 6) in vec4 i_model2;
layout(location = 7) in vec4 i_model3;
layout(location = 8) in vec3 i_normal0;
layout(location = 9) in vec3 i_normal1;
layout(location = 10) in vec3 i_normal2;
layout(location = 11) in vec4 i_color;
layout(location = 12) in vec4 i_params;  // lit, specular, shininess, -
uniform mat4 u_viewProjection;
uniform vec3 u_cameraPosition;
uniform vec3 u_cameraForward;
uniform vec3 u_toSun;        // unit, towards the sun
uniform vec3 u_sunColor;     // linear, times intensity
uniform vec3 u_ambientSky;   // linear, times intensity
uniform vec3 u_ambientGround;
out vec4 v_color;            // lit, linear
out float v_depth;           // along the camera's forward, for fog
#ifdef TEXTURED
out vec2 v_uv;
#endif
void main() {
    vec4 world = mat4(i_model0, i_model1, i_model2, i_model3) * vec4(a_position, 1.0);
    vec4 c = a_color * i_color;
    vec3 albedo = c.rgb * c.rgb;
    vec3 color = albedo;
    if (i_params.x > 0.5) {
        vec3 n = normalize(mat3(i_normal0, i_normal1, i_normal2) * a_normal);
        float lambert = max(dot(n, u_toSun), 0.0);
        vec3 ambient = mix(u_ambientGround, u_ambientSky, n.y * 0.5 + 0.5);
        color = albedo * (ambient + u_sunColor * lambert);
        if (i_params.y > 0.0 && lambert > 0.0) {
            vec3 h = normalize(u_toSun + normalize(u_cameraPosition - world.xyz));
            color += u_sunColor * (pow(max(dot(n, h), 0.0), i_params.z) * i_params.y);
        }
    }
    v_color = vec4(color, c.a);
    v_depth = dot(world.xyz - u_cameraPosition, u_cameraForward);
#ifdef TEXTURED
    v_uv = a_uv;
#endif
    gl_Position = u_viewProjection * world;
}
)";

// Texels are squared to bring them into linear light like v_color; alpha is coverage and stays as
// it is. Linear fog from 50 to 150 at depth 100 gives (100 - 50) / 100 = 0.5, and the 1e-4 floor
// avoids a division by zero when start equals end. Exponential fog of density 0.01 at depth 100
// gives 1 - exp(-1), about 0.63; depths behind the camera count as 0, so the fog amount cannot go
// negative. The final max keeps sqrt away from negative input, where its result is undefined.
const char* const kSceneFragmentShader = R"(
in vec4 v_color;
in float v_depth;
#ifdef TEXTURED
in vec2 v_uv;
uniform sampler2D u_texture;
#endif
uniform vec3 u_fogColor;     // linear
uniform vec3 u_fogParams;    // start, end, density
out vec4 o_color;
// Built once per fog mode (FOG_LINEAR, FOG_EXPONENTIAL or neither): a software rasteriser would
// work through every branch for every pixel.
void main() {
    vec4 base = v_color;
#ifdef TEXTURED
    vec4 t = texture(u_texture, v_uv);
    base *= vec4(t.rgb * t.rgb, t.a);
#endif
    vec3 color = base.rgb;
#if defined(FOG_LINEAR)
    float fog = clamp((v_depth - u_fogParams.x) / max(u_fogParams.y - u_fogParams.x, 1e-4),
                      0.0, 1.0);
    color = mix(color, u_fogColor, fog);
#elif defined(FOG_EXPONENTIAL)
    color = mix(color, u_fogColor, 1.0 - exp(-u_fogParams.z * max(v_depth, 0.0)));
#endif
    o_color = vec4(sqrt(max(color, vec3(0.0))), base.a);
}
)";

// Maps pixels with the origin at the top left and y down to clip space, where y points up: on an
// 800x600 screen, (0, 0) becomes (-1, 1) and (400, 150) becomes (0, 0.5). u_screen must be set and
// non-zero before drawing. The shape, border and fill are flat, taken from one vertex of each
// triangle, so all corners of a quad should carry the same values.
const char* const kFlatVertexShader = R"(
layout(location = 0) in vec2 a_position;
layout(location = 1) in vec2 a_uv;
layout(location = 2) in vec4 a_color;
layout(location = 3) in vec2 a_local;
layout(location = 4) in vec4 a_shape;
layout(location = 5) in vec4 a_border;
layout(location = 6) in vec4 a_fill;
uniform vec2 u_screen;
out vec2 v_uv;
out vec4 v_color;
out vec2 v_local;
flat out vec4 v_shape;
flat out vec4 v_border;
flat out vec4 v_fill;
void main() {
    v_uv = a_uv;
    v_color = a_color;
    v_local = a_local;
    v_shape = a_shape;
    v_border = a_border;
    v_fill = a_fill;
    gl_Position = vec4(a_position.x / u_screen.x * 2.0 - 1.0, 1.0 - a_position.y / u_screen.y * 2.0,
                       0.0, 1.0);
}
)";

// v_shape holds half the size, corner radius and border width. For a 100x40 box of radius 8, the
// corner (50, 20) gives q = (8, 8) and distance 11.3 - 8 = 3.3, so it is cut away; the centre
// gives -20. Alpha falls from 1 to 0 between distances -0.5 and 0.5, and a border of width 2
// blends in between -2.5 and -1.5. v_fill holds method, amount, origin and direction: method 1
// with amount 0.25 keeps the left quarter from origin 0, while method 3 from the top keeps the top
// right quarter when v_fill.w is 1.
const char* const kFlatFragmentShader = R"(
in vec2 v_uv;
in vec4 v_color;
in vec2 v_local;
flat in vec4 v_shape;
flat in vec4 v_border;
flat in vec4 v_fill;
uniform sampler2D u_texture;
out vec4 o_color;
const float TAU = 6.28318530718;

// Distance to a rounded box's outline, negative inside; p from the centre, in pixels.
float roundBox(vec2 p, vec2 halfSize, float r) {
    vec2 q = abs(p) - halfSize + vec2(r);
    return length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - r;
}

bool filledOut(vec2 l) {
    int method = int(v_fill.x + 0.5);
    float amount = v_fill.y;
    int origin = int(v_fill.z + 0.5);  // 0 left, 1 right, 2 bottom, 3 top
    if (method == 1) return origin == 1 ? l.x < 1.0 - amount : l.x > amount;
    if (method == 2) return origin == 3 ? l.y > amount : l.y < 1.0 - amount;
    if (method == 3) {
        vec2 p = l - 0.5;  // y down: growing atan2 turns clockwise on screen
        vec2 o = origin == 0 ? vec2(-1, 0) : origin == 1 ? vec2(1, 0)
               : origin == 2 ? vec2(0, 1) : vec2(0, -1);
        float a = atan(p.y, p.x) - atan(o.y, o.x);
        a = mod(a + TAU, TAU);
        if (v_fill.w < 0.5) a = mod(TAU - a, TAU);
        return a > amount * TAU;
    }
    return false;
}

// Built four times: with SHAPED for quads with rounded corners, borders or fills, without it for
// plain rectangles and text; with UNTEXTURED for plain colour. A software rasteriser works out
// both sides of a branch for every pixel and samples slowly, so each quad gets the shortest
// program that gives its pixels.
void main() {
#ifdef SHAPED
    if (v_fill.x > 0.5 && filledOut(v_local)) discard;
#endif
#ifdef UNTEXTURED
    vec4 color = v_color;  // the white texture's texel is exactly 1: nothing to sample
#else
    vec4 color = v_color * texture(u_texture, v_uv);
#endif
#ifdef SHAPED
    if (v_shape.x > 0.0) {
        vec2 halfSize = v_shape.xy;
        float d = roundBox((v_local - 0.5) * halfSize * 2.0, halfSize, v_shape.z);
        if (v_shape.w > 0.0) {
            float inner = clamp(d + v_shape.w + 0.5, 0.0, 1.0);
            color = mix(color, v_border, inner);
        }
        color.a *= clamp(0.5 - d, 0.0, 1.0);
    }
    if (color.a <= 0.0) discard;
#endif
    // Plain quads keep no discard, so the rasteriser's fast paths stay open: blending a pixel of
    // alpha 0 leaves what was there, as a discard would.
    o_color = color;
}
)";

namespace {
// Returns a shader the caller must delete, or 0 with the driver's log in error, which may be null.
GLuint compile(GLenum type, const char* preamble, const char* source, const char* name, std::string* error) {
    GLuint shader = glCreateShader(type);
    // The sources hold no #version line, and GLSL lets only comments and white space stand before
    // one, so the preamble has to come first. It also carries the defines that select a variant.
    const char* parts[2] = {preamble, source};
    glShaderSource(shader, 2, parts, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        GLint length = 0;
        glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
        // The reported length counts the terminating zero and is 0 when there is no log; at least
        // one zeroed byte keeps log.data() a valid C string.
        std::vector<char> log(static_cast<size_t>(length > 1 ? length : 1), '\0');
        glGetShaderInfoLog(shader, static_cast<GLsizei>(log.size()), nullptr, log.data());
        if (error)
            *error =
                std::string(name) + (type == GL_VERTEX_SHADER ? " vertex" : " fragment") + " shader: " + log.data();
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}
}  // namespace

// Both stages get the same preamble, so their interfaces agree: with TEXTURED, the scene's vertex
// stage writes v_uv and its fragment stage reads it. Returns a program the caller owns, or 0 on
// failure with nothing left allocated.
GLuint buildProgram(const char* vertexSource, const char* fragmentSource, const char* name, std::string* error,
                    const char* preamble) {
    GLuint vs = compile(GL_VERTEX_SHADER, preamble, vertexSource, name, error);
    if (!vs) return 0;
    GLuint fs = compile(GL_FRAGMENT_SHADER, preamble, fragmentSource, name, error);
    if (!fs) {
        // The vertex shader has already compiled and no program holds it yet, so it must be
        // released here.
        glDeleteShader(vs);
        return 0;
    }
    GLuint program = glCreateProgram();
    glAttachShader(program, vs);
    glAttachShader(program, fs);
    glLinkProgram(program);
    // Deleting an attached shader only marks it; GL frees it when the program goes. Doing this
    // before the link check covers success and failure alike.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    // Linking can fail though both stages compiled, for instance when a fragment input has no
    // matching vertex output.
    if (!ok) {
        GLint length = 0;
        glGetProgramiv(program, GL_INFO_LOG_LENGTH, &length);
        std::vector<char> log(static_cast<size_t>(length > 1 ? length : 1), '\0');
        glGetProgramInfoLog(program, static_cast<GLsizei>(log.size()), nullptr, log.data());
        if (error) *error = std::string(name) + " program: " + log.data();
        glDeleteProgram(program);
        return 0;
    }
    return program;
}

}  // namespace platform::gl
