// The GL back-end: instanced forward-lit scene passes, the batched 2D pass, frame capture.
#include "platform/render/gl_renderer.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include <glm/gtc/type_ptr.hpp>
#include <glm/matrix.hpp>

#include "platform/base/log.h"
#include "platform/render/gl_shaders.h"

namespace platform::gl {

namespace {

// The finished-frame count is tested for being a multiple of this, so the mesh and texture caches
// are swept at counts 0, 120, 240 and so on.
constexpr std::uint64_t kSweepEveryFrames = 120;

// The scene shader's gamma-2 curve (see gl_shaders.cpp).
glm::vec3 linear(Color c, float intensity = 1.0f) { return glm::vec3(c.r * c.r, c.g * c.g, c.b * c.b) * intensity; }

// Viewport rectangles arrive top-left based; GL counts rows from the bottom.
void glRectFromTop(const Rect& r, int framebufferHeight, GLint out[4]) {
    // The position rounds down and the size rounds up, apart from each other. With a
    // 600-pixel-high framebuffer, x 10.5, y 20, width 100.2 and height 50 become 10, 530, 101 and
    // 50: the bottom edge lies 70 below the top, and 600 - 70 = 530.
    out[0] = static_cast<GLint>(std::floor(r.x));
    out[1] = static_cast<GLint>(std::floor(framebufferHeight - (r.y + r.height)));
    // A negative size becomes 0, because glViewport and glScissor reject negative sizes with an
    // error and would keep the previous rectangle.
    out[2] = static_cast<GLint>(std::ceil(std::max(r.width, 0.0f)));
    out[3] = static_cast<GLint>(std::ceil(std::max(r.height, 0.0f)));
}

// Whether a quad needs the 2D pass's corner, border and fill maths (the same tests its shader makes).
bool quadIsShaped(const Vertex2D& v) { return v.shape.x > 0.0f || v.fill.x > 0.5f; }

// What render2D splits a batch by: neighbouring quads of one kind share a program and a blend
// state, so they go out in one draw call.
enum class QuadKind { Shaped, Plain, Opaque };

}  // namespace

// Needs the context still current. GL ignores the name 0 in these deletes, so programs that no
// frame asked for, or whose build failed, need no check.
GlRenderer::~GlRenderer() {
    for (auto& byFog : scenePrograms_)
        for (SceneProgram& p : byFog) glDeleteProgram(p.id);
    for (const FlatProgram* p : {&flatPlain_, &flatShaped_, &flatPlainColour_, &flatShapedColour_})
        glDeleteProgram(p->id);
    glDeleteBuffers(1, &instanceBuffer_);
    glDeleteBuffers(1, &flatVertexBuffer_);
    glDeleteBuffers(1, &flatIndexBuffer_);
    glDeleteVertexArrays(1, &flatVao_);
}

// Needs a current context, which shows as a non-null GL_VERSION string. The version and the first
// program are checked before any buffer is made, so a refusal leaves little behind. Scene programs
// and the occlusion test wait for the first pass that needs them.
bool GlRenderer::init(std::string* error) {
    const auto* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    if (!version) {
        if (error) *error = "no current OpenGL context";
        return false;
    }
    GLint major = 0, minor = 0;
    glGetIntegerv(GL_MAJOR_VERSION, &major);
    glGetIntegerv(GL_MINOR_VERSION, &minor);
    // The minor version counts only when the major ones are equal: against a minimum of 3.3, 4.0
    // passes and 3.2 does not.
    if (major < kMinMajorVersion || (major == kMinMajorVersion && minor < kMinMinorVersion)) {
        if (error) *error = std::string(kContextName) + " needed, the context is " + version;
        return false;
    }
    // One program now, for text and images, so a context that cannot build our shaders is found
    // at start (and the game draws headless); the rest when a frame first needs them.
    if (!buildFlatProgram(flatPlain_, error)) return false;

    glGenBuffers(1, &instanceBuffer_);
    glGenVertexArrays(1, &flatVao_);
    glGenBuffers(1, &flatVertexBuffer_);
    glGenBuffers(1, &flatIndexBuffer_);
    glBindVertexArray(flatVao_);
    // glVertexAttribPointer records the buffer bound at the time of the call, so this binding has
    // to come before the attributes. render2D later replaces the storage of the same buffer, and
    // the recorded pointers stay valid.
    glBindBuffer(GL_ARRAY_BUFFER, flatVertexBuffer_);
    const GLsizei stride = sizeof(Vertex2D);
    auto attribute = [stride](GLuint loc, GLint n, size_t offset) {
        glEnableVertexAttribArray(loc);
        glVertexAttribPointer(loc, n, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offset));
    };
    // Location, component count and offset tie Vertex2D to the inputs of the 2D vertex shader; a
    // change to the struct's fields has to be made in both places.
    attribute(0, 2, offsetof(Vertex2D, position));
    attribute(1, 2, offsetof(Vertex2D, uv));
    attribute(2, 4, offsetof(Vertex2D, color));
    attribute(3, 2, offsetof(Vertex2D, local));
    attribute(4, 4, offsetof(Vertex2D, shape));
    attribute(5, 4, offsetof(Vertex2D, border));
    attribute(6, 4, offsetof(Vertex2D, fill));
    // The index buffer binding belongs to the vertex array object. Made while flatVao_ is bound,
    // it comes back with every bind of that object, so render2D does not bind the indices itself.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, flatIndexBuffer_);
    glBindVertexArray(0);
    white_ = makeTexture(ImageData(1, 1, Color::white()));

    const auto* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    // Kept for the occlusion test, which renderScene sets up later. A null string becomes an empty
    // name, which matches no software rasteriser, so the test then stays off.
    rendererName_ = renderer ? renderer : "";
    description_ = std::string("OpenGL ") + version + " on " + (renderer ? renderer : "?");
    return true;
}

// Clears frameDrawn_, which renderScene and render2D set and onBeforeOverlays reads. The occlusion
// tester's frame count moves here, once a frame however many cameras draw, since its waiting times
// are counted in frames.
void GlRenderer::onBeginFrame() {
    frameDrawn_ = false;
    occlusion_.nextFrame();
    glDisable(GL_SCISSOR_TEST);
    glViewport(0, 0, framebufferSize().x, framebufferSize().y);
    if (framesFinished() % kSweepEveryFrames == 0) {
        meshes_.sweep();
        textures_.sweep();
    }
}

bool GlRenderer::buildFlatProgram(FlatProgram& p, std::string* error) {
    // Marked before the build, so a program that fails is not compiled again, and its error not
    // logged again, on every later frame.
    p.build.tried = true;
    p.id = buildProgram(kFlatVertexShader, kFlatFragmentShader, "2D", error, p.build.preamble);
    if (!p.id) return false;
    p.screen = glGetUniformLocation(p.id, "u_screen");
    // glUniform1i writes to the program in use, hence the switch. The sampler stays on unit 0 for
    // the program's life; in a variant without the sampler the location is -1, which GL ignores.
    glUseProgram(p.id);
    glUniform1i(glGetUniformLocation(p.id, "u_texture"), 0);
    return true;
}

// Builds a variant on first use and returns 0 when that failed, then or earlier. render2D skips
// the quads of a 0 program.
GLuint GlRenderer::flatProgram(FlatProgram& p) {
    if (!p.id && !p.build.tried) {
        std::string error;
        if (!buildFlatProgram(p, &error)) logError("render: " + error + "; its 2D quads are not drawn");
    }
    return p.id;
}

// Same scheme as flatProgram: one attempt, one log line, then 0 for good, on which renderScene
// skips the batch.
GLuint GlRenderer::sceneProgram(SceneProgram& p) {
    if (!p.id && !p.build.tried) {
        std::string error;
        if (!buildSceneProgram(p, &error)) logError("render: " + error + "; its meshes are not drawn");
    }
    return p.id;
}

// Looks the uniform locations up once per program, so that setSceneUniforms can run in each pass
// without searching by name. The values themselves are not set here.
bool GlRenderer::buildSceneProgram(SceneProgram& p, std::string* error) {
    p.build.tried = true;
    p.id = buildProgram(kSceneVertexShader, kSceneFragmentShader, "scene", error, p.build.preamble);
    if (!p.id) return false;
    auto u = [&p](const char* name) { return glGetUniformLocation(p.id, name); };
    p.viewProjection = u("u_viewProjection");
    p.cameraPosition = u("u_cameraPosition");
    p.cameraForward = u("u_cameraForward");
    p.toSun = u("u_toSun");
    p.sunColor = u("u_sunColor");
    p.ambientSky = u("u_ambientSky");
    p.ambientGround = u("u_ambientGround");
    p.fogColor = u("u_fogColor");
    p.fogParams = u("u_fogParams");
    p.texture = u("u_texture");
    return true;
}

// Expects a program that was built, and leaves it in use, which drawBatch relies on. Uniform
// values stay with their program, so once per program and pass is enough.
void GlRenderer::setSceneUniforms(const SceneProgram& p, const CameraSetup& camera, const Environment& env) {
    glUseProgram(p.id);
    glUniformMatrix4fv(p.viewProjection, 1, GL_FALSE, glm::value_ptr(camera.camera.viewProjection));
    glUniform3fv(p.cameraPosition, 1, glm::value_ptr(camera.camera.position));
    glUniform3fv(p.cameraForward, 1, glm::value_ptr(camera.camera.forward));
    // The environment gives the way the light travels, the shader takes the way to the sun. (0,
    // -2, 0) turns into (0, 2, 0) and, divided by its length, (0, 1, 0). A zero, infinite or NaN
    // direction falls back to straight up instead of dividing by it.
    glm::vec3 toSun = -env.sunDirection;
    const float length = glm::length(toSun);
    toSun = length > 1e-6f && std::isfinite(length) ? toSun / length : glm::vec3(0, 1, 0);
    glUniform3fv(p.toSun, 1, glm::value_ptr(toSun));
    // Intensity scales the colour after squaring: a channel of 0.5 at intensity 2 gives 0.25 * 2 =
    // 0.5.
    glUniform3fv(p.sunColor, 1, glm::value_ptr(linear(env.sunColor, env.sunIntensity)));
    glUniform3fv(p.ambientSky, 1, glm::value_ptr(linear(env.ambientSky, env.ambientIntensity)));
    glUniform3fv(p.ambientGround, 1, glm::value_ptr(linear(env.ambientGround, env.ambientIntensity)));
    glUniform3fv(p.fogColor, 1, glm::value_ptr(linear(env.fog.color)));
    glUniform3f(p.fogParams, env.fog.start, env.fog.end, std::max(env.fog.density, 0.0f));
    if (p.texture >= 0) glUniform1i(p.texture, 0);
}

// Draws one camera's pass: clear its rectangle, group the draws into batches, upload all
// instances, then draw small opaque batches, big opaque ones that pass the occlusion test, and
// blended ones. The order matters, as each step tests against the depth left by those before it.
// An empty list still clears and counts as something drawn.
void GlRenderer::renderScene(const CameraSetup& camera, const Environment& environment, std::vector<MeshDraw>& draws) {
    frameDrawn_ = true;
    RenderStats& stats = frameStats();
    const glm::ivec2 fb = framebufferSize();
    const Viewport& v = camera.camera.viewport;
    GLint r[4];
    glRectFromTop({v.x, v.y, v.width, v.height}, fb.y, r);
    glViewport(r[0], r[1], r[2], r[3]);
    glScissor(r[0], r[1], r[2], r[3]);
    glEnable(GL_SCISSOR_TEST);  // clears stay inside this camera's part of the screen
    // glClear leaves the depth buffer alone while depth writes are off, so they go on before the
    // clears.
    glDepthMask(GL_TRUE);
    if (camera.clear == CameraClear::ColorAndDepth) {
        glClearColor(camera.background.r, camera.background.g, camera.background.b, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    } else if (camera.clear == CameraClear::DepthOnly) {
        // Keeps the colours drawn by earlier cameras but lets this one's meshes cover them
        // whatever their depth.
        glClear(GL_DEPTH_BUFFER_BIT);
    }
    glDisable(GL_SCISSOR_TEST);
    if (draws.empty()) return;
    if (!occlusionTried_) {
        // Its program is built with the first pass that has meshes (the splash screen has none);
        // without it every mesh is drawn.
        occlusionTried_ = true;
        std::string why;
        if (!occlusion_.init(rendererName_, &why)) logError("render: " + why + "; every mesh is drawn");
    }

    // A batch names its draws by first and count. The instances are therefore filled after this
    // call and in the order of draws, so b.first also finds the batch's data in the instance
    // buffer.
    const std::vector<SceneBatch> batches = batchSceneDraws(draws, camera.camera.position);
    // All instances of the pass go up in one buffer; batches point into it.
    instances_.resize(draws.size());
    for (size_t i = 0; i < draws.size(); ++i) {
        const MeshDraw& d = draws[i];
        InstanceData& inst = instances_[i];
        std::memcpy(inst.model, glm::value_ptr(d.model), sizeof inst.model);
        // The inverse transpose keeps normals perpendicular to their surface under uneven scaling:
        // a model stretched by 2 along x scales the normal's x by 0.5. The shader's normal then
        // needs no matrix inverse per vertex.
        const glm::mat3 n = glm::transpose(glm::inverse(glm::mat3(d.model)));
        // Each column takes four floats, the last one zero, so element c * 4 starts column c.
        for (int c = 0; c < 3; ++c) {
            inst.normal[c * 4 + 0] = n[c].x;
            inst.normal[c * 4 + 1] = n[c].y;
            inst.normal[c * 4 + 2] = n[c].z;
            inst.normal[c * 4 + 3] = 0.0f;
        }
        const Color col = d.material.color;
        inst.color[0] = col.r;
        inst.color[1] = col.g;
        inst.color[2] = col.b;
        inst.color[3] = col.a;
        inst.params[0] = d.material.lit ? 1.0f : 0.0f;
        inst.params[1] = std::clamp(d.material.specular, 0.0f, 1.0f);
        inst.params[2] = std::clamp(d.material.shininess, 1.0f, 256.0f);
        inst.params[3] = 0.0f;
    }
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
    const size_t bytes = instances_.size() * sizeof(InstanceData);
    // Capacity counts instances, not bytes, and at least doubles when it grows: from 100, a pass
    // of 120 draws makes it 200 and a pass of 300 makes it 300.
    if (instances_.size() > instanceCapacity_) {
        instanceCapacity_ = std::max(instances_.size(), instanceCapacity_ * 2);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instanceCapacity_ * sizeof(InstanceData)), nullptr,
                     GL_STREAM_DRAW);
    } else {
        // Orphan the old storage so the driver need not wait for the previous pass.
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instanceCapacity_ * sizeof(InstanceData)), nullptr,
                     GL_STREAM_DRAW);
    }
    glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), instances_.data());

    // Each program gets this pass's camera and light when the pass first draws with it.
    const int fog = std::clamp(static_cast<int>(environment.fog.mode), 0, 2);
    SceneProgram& plain = scenePrograms_[fog][0];
    SceneProgram& textured = scenePrograms_[fog][1];
    GLuint program = 0;
    bool plainSet = false, texturedSet = false;
    glEnable(GL_DEPTH_TEST);
    // Equal depth passes, so of two surfaces at exactly the same depth the later one shows.
    glDepthFunc(GL_LEQUAL);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    glActiveTexture(GL_TEXTURE0);
    // A negative determinant means the view flips left and right handedness. drawBatch compares it
    // with the batch's own flag, so a mirrored model in a mirrored view winds normally again.
    const bool viewMirrored = glm::determinant(glm::mat3(camera.camera.view)) < 0.0f;
    // Has to match the real GL state, as drawBatch changes blending only when a batch differs from
    // it. Both this pass and render2D end with blending off, and depth writes were turned on
    // above.
    bool blending = false;
    // Takes mesh and texture from the batch's first draw for all its instances. A mesh or program
    // that cannot be had drops the batch and leaves the rest of the pass as it is.
    auto drawBatch = [&](const SceneBatch& b) {
        const MeshDraw& first = draws[b.first];
        const GpuMesh* g = meshes_.get(first.mesh, instanceBuffer_, stats.uploads);
        if (!g) return;
        if (b.blended != blending) {
            blending = b.blended;
            if (blending) {
                glEnable(GL_BLEND);
                glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
                // Blended surfaces are still hidden by nearer opaque ones, but do not write depth
                // themselves, so they cannot cut out another blended surface drawn after them.
                glDepthMask(GL_FALSE);
            } else {
                glDisable(GL_BLEND);
                glDepthMask(GL_TRUE);
            }
        }
        // Meshes wind counter-clockwise; a mirroring view or model turns that around.
        glFrontFace(b.mirrored != viewMirrored ? GL_CW : GL_CCW);
        const GLuint tex = textures_.get(first.material.texture, stats.uploads);
        SceneProgram& p = tex != 0 ? textured : plain;
        const GLuint want = sceneProgram(p);
        if (!want) return;
        // The reference picks the flag of the variant in hand, so each variant gets its uniforms
        // once in this pass, when its first batch comes up.
        if (bool& set = tex != 0 ? texturedSet : plainSet; !set) {
            setSceneUniforms(p, camera, environment);  // leaves it in use
            set = true;
            program = want;
        }
        if (want != program) {
            program = want;
            glUseProgram(program);
        }
        if (tex != 0) glBindTexture(GL_TEXTURE_2D, tex);
        glBindVertexArray(g->vao);
        // The instance attributes are pointed anew into the bound array buffer, starting at
        // b.first, because a plain instanced draw counts its instances from 0. The mesh's vertex
        // array has to be bound first, as it stores those pointers.
        glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
        MeshCache::pointInstances(b.first);
        glDrawElementsInstanced(GL_TRIANGLES, g->indexCount, GL_UNSIGNED_INT, nullptr, static_cast<GLsizei>(b.count));
        ++stats.drawCalls;
    };
    // Big opaque meshes wait for the rest of the opaque scene and are drawn only if their box
    // shows past it (see gl_occlusion.h); then the blended ones, far to near.
    std::vector<const SceneBatch*> waiting;
    // Runs parallel to waiting: entry k of both, and of the answers, is the same batch.
    std::vector<std::pair<Bounds, glm::mat4>> boxes;
    // Batches come opaque first, so the loop stops at the first blended one. Without any, this
    // stays at the end and the last loop draws nothing.
    size_t firstBlended = batches.size();
    for (size_t i = 0; i < batches.size(); ++i) {
        const SceneBatch& b = batches[i];
        if (b.blended) {
            firstBlended = i;
            break;
        }
        const MeshDraw& d = draws[b.first];
        // One instance only, since a box covers a single placement of the mesh. A mesh of 600
        // triangles qualifies, one of 599 is drawn at once, and so is one seen recently enough
        // that shouldTest still trusts it.
        if (occlusion_.enabled() && b.count == 1 && d.mesh->data().triangleCount() >= OcclusionTester::kMinTriangles &&
            occlusion_.shouldTest(d.mesh->id())) {
            waiting.push_back(&b);
            boxes.emplace_back(d.mesh->bounds(), d.model);
        } else {
            drawBatch(b);
        }
    }
    if (!waiting.empty()) {
        // All boxes are asked about before any waiting mesh is drawn, so the waiting meshes do not
        // hide one another; only what is already in the depth buffer counts.
        const std::vector<bool> visible = occlusion_.anyVisible(boxes, camera.camera.viewProjection);
        program = 0;  // the test used its own program
        for (size_t k = 0; k < waiting.size(); ++k) {
            // A visible mesh is then drawn unasked for 8 frames plus its id modulo 8: id 13 is due
            // again after 13 frames. A hidden one is forgotten and asked about in the next frame.
            occlusion_.remember(draws[waiting[k]->first].mesh->id(), visible[k]);
            if (visible[k]) {
                drawBatch(*waiting[k]);
            } else {
                ++stats.hiddenMeshDraws;
                // The total is expected to hold this mesh already. A waiting batch has one
                // instance, so its triangles come off once.
                stats.triangles -= static_cast<int>(draws[waiting[k]->first].mesh->data().triangleCount());
            }
        }
    }
    for (size_t i = firstBlended; i < batches.size(); ++i) drawBatch(batches[i]);
    glBindVertexArray(0);
    glDisable(GL_BLEND);
    // The last batch may have been a blended one, which leaves depth writes off; a later depth
    // clear would then do nothing.
    glDepthMask(GL_TRUE);
    glFrontFace(GL_CCW);
    glDisable(GL_CULL_FACE);
    glDisable(GL_DEPTH_TEST);
    glViewport(0, 0, fb.x, fb.y);
}

// The indices depend on the quad's number alone, so the buffer is refilled only when it has to
// grow. It starts at 1024 quads or more and at least doubles: 1500 quads after 1024 give 2048.
void GlRenderer::ensureQuadIndices(size_t quads) {
    if (quads <= quadIndexCapacity_) return;
    size_t capacity = std::max<size_t>(quads, std::max<size_t>(1024, quadIndexCapacity_ * 2));
    std::vector<std::uint32_t> indices(capacity * 6);
    for (size_t q = 0; q < capacity; ++q) {
        // Quad q owns vertices 4q to 4q + 3, cut into two triangles: quad 2 gives 8, 9, 10 and 8,
        // 10, 11.
        const auto v = static_cast<std::uint32_t>(q * 4);
        const std::uint32_t quad[6] = {v, v + 1, v + 2, v, v + 2, v + 3};
        std::memcpy(&indices[q * 6], quad, sizeof quad);
    }
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, flatIndexBuffer_);  // the 2D VAO is bound
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(std::uint32_t)),
                 indices.data(), GL_STATIC_DRAW);
    quadIndexCapacity_ = capacity;
}

// Expects four vertices per quad, with batches counting in quads. Draws in the given order without
// depth, so later quads cover earlier ones. Program and blend state are tracked in locals and
// changed only when a run needs it.
void GlRenderer::render2D(const std::vector<Vertex2D>& vertices, const std::vector<Batch2D>& batches) {
    frameDrawn_ = true;
    RenderStats& stats = frameStats();
    const glm::ivec2 fb = framebufferSize();
    glViewport(0, 0, fb.x, fb.y);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    GLuint current = 0;
    glUseProgram(0);
    bool blending = true;
    glActiveTexture(GL_TEXTURE0);
    glBindVertexArray(flatVao_);
    // Comes after the bind of flatVao_, as growing the index buffer binds it to whichever vertex
    // array is current.
    ensureQuadIndices(vertices.size() / 4);
    glBindBuffer(GL_ARRAY_BUFFER, flatVertexBuffer_);
    const size_t bytes = vertices.size() * sizeof(Vertex2D);
    // Counts bytes and does not shrink. The null upload asks for fresh storage of that size, so
    // the driver need not wait for draws still reading the old one; then just the used part is
    // filled.
    flatVertexCapacity_ = std::max(flatVertexCapacity_, bytes);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(flatVertexCapacity_), nullptr, GL_STREAM_DRAW);
    glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), vertices.data());
    for (const Batch2D& b : batches) {
        if (b.clip) {
            GLint r[4];
            glRectFromTop(*b.clip, fb.y, r);
            // An empty clip rectangle shows nothing, so the batch is skipped before any texture is
            // fetched for it.
            if (r[2] <= 0 || r[3] <= 0) continue;
            glEnable(GL_SCISSOR_TEST);
            glScissor(r[0], r[1], r[2], r[3]);
        } else {
            glDisable(GL_SCISSOR_TEST);
        }
        GLuint tex = textures_.get(b.texture, stats.uploads);
        if (!tex) tex = textures_.get(white_, stats.uploads);
        glBindTexture(GL_TEXTURE_2D, tex);
        // Runs of shaped, plain and opaque quads, in the batch's order: shaped ones with their own
        // program, opaque ones (plain colour at full alpha, where blending gives the colour itself)
        // without blending, which a software rasteriser fills much faster.
        auto kind = [&](size_t quad) {
            // The first of the four vertices decides for the whole quad. A textured quad does not
            // count as opaque even at full alpha, since its texels may be see-through.
            const Vertex2D& v = vertices[quad * 4];
            if (quadIsShaped(v)) return QuadKind::Shaped;
            return !b.texture && v.color.a >= 1.0f ? QuadKind::Opaque : QuadKind::Plain;
        };
        // Only neighbours are joined, which keeps the painting order: Plain, Plain, Opaque,
        // Opaque, Plain makes three draws, not two.
        for (size_t first = b.firstQuad, end = b.firstQuad + b.quadCount; first < end;) {
            const QuadKind k = kind(first);
            size_t last = first + 1;
            while (last < end && kind(last) == k) ++last;
            const bool shaped = k == QuadKind::Shaped;
            FlatProgram& p =
                b.texture ? (shaped ? flatShaped_ : flatPlain_) : (shaped ? flatShapedColour_ : flatPlainColour_);
            const GLuint program = flatProgram(p);
            if (!program) {
                // Steps past the run that has no program; without this the loop would not end.
                first = last;
                continue;
            }
            if (program != current) glUseProgram(current = program);
            // The screen size stays stored in the program, so it is sent again only after a resize
            // or on first use. The program has to be in use by now, as glUniform2f writes to the
            // current one.
            if (p.screenSet != fb) {
                glUniform2f(p.screen, static_cast<float>(fb.x), static_cast<float>(fb.y));
                p.screenSet = fb;
            }
            // True when the state is the wrong one: an opaque run with blending on, or another run
            // with it off.
            if ((k == QuadKind::Opaque) == blending) {
                blending = !blending;
                if (blending) glEnable(GL_BLEND);
                else glDisable(GL_BLEND);
            }
            // The offset is in bytes: six four-byte indices per quad, so a run from quad 10 starts
            // at byte 240.
            glDrawElements(GL_TRIANGLES, static_cast<GLsizei>((last - first) * 6), GL_UNSIGNED_INT,
                           reinterpret_cast<void*>(first * 6 * sizeof(std::uint32_t)));
            ++stats.drawCalls;
            first = last;
        }
    }
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_BLEND);
    glBindVertexArray(0);
}

void GlRenderer::onBeforeOverlays() {
    if (!frameDrawn_) {
        // Nothing was drawn: show black rather than whatever the buffer held.
        glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    }
    // Leave plain state for overlay passes (ImGui's back-end saves and restores its own).
    glBindVertexArray(0);
    glUseProgram(0);
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_DEPTH_TEST);
    glViewport(0, 0, framebufferSize().x, framebufferSize().y);
}

void GlRenderer::onEndFrame() {}

// Copies the back buffer's colours. The image is built aside and moved to out at the end, so out
// keeps its old content on failure.
bool GlRenderer::captureFrame(ImageData& out) {
    const glm::ivec2 fb = framebufferSize();
    if (framesFinished() == 0 || fb.x <= 0 || fb.y <= 0) {
        logError("screenshot: no finished frame to capture");
        return false;
    }
    ImageData image(fb.x, fb.y);
    if (image.empty()) return false;
    while (glGetError() != GL_NO_ERROR) {}  // errors of earlier calls are not ours
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadBuffer(GL_BACK);
    std::vector<std::uint8_t> rows(image.rgba.size());
    glReadPixels(0, 0, fb.x, fb.y, GL_RGBA, GL_UNSIGNED_BYTE, rows.data());
    if (glGetError() != GL_NO_ERROR) {
        logError("screenshot: reading the framebuffer failed");
        return false;
    }
    // GL hands rows bottom first; images run top first. The window has no alpha to keep.
    const size_t stride = static_cast<size_t>(fb.x) * 4;
    // Row y comes from row height - 1 - y: of three rows, 0 takes 2, 1 takes 1 and 2 takes 0.
    for (int y = 0; y < fb.y; ++y)
        std::memcpy(&image.rgba[static_cast<size_t>(y) * stride], &rows[static_cast<size_t>(fb.y - 1 - y) * stride],
                    stride);
    for (size_t i = 3; i < image.rgba.size(); i += 4) image.rgba[i] = 255;
    out = std::move(image);
    return true;
}

// Gives the depth buffer's own values, not distances, with the top row first as in captureFrame.
// out is written only after the read succeeded.
bool GlRenderer::captureDepth(DepthImage& out) {
#ifdef __EMSCRIPTEN__
    (void)out;
    return false;  // WebGL 2 cannot read a depth buffer back
#else
    const glm::ivec2 fb = framebufferSize();
    if (framesFinished() == 0 || fb.x <= 0 || fb.y <= 0) return false;
    while (glGetError() != GL_NO_ERROR) {}  // errors of earlier calls are not ours
    std::vector<float> rows(static_cast<size_t>(fb.x) * static_cast<size_t>(fb.y));
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    glReadBuffer(GL_BACK);
    glReadPixels(0, 0, fb.x, fb.y, GL_DEPTH_COMPONENT, GL_FLOAT, rows.data());
    if (glGetError() != GL_NO_ERROR) {
        logError("depth: reading the depth buffer failed");
        return false;
    }
    out.width = fb.x;
    out.height = fb.y;
    out.depth.resize(rows.size());
    // Counted in floats here, not bytes as in captureFrame, so the copy multiplies by the size of
    // a float.
    const size_t stride = static_cast<size_t>(fb.x);
    for (int y = 0; y < fb.y; ++y)
        std::memcpy(&out.depth[static_cast<size_t>(y) * stride], &rows[static_cast<size_t>(fb.y - 1 - y) * stride],
                    stride * sizeof(float));
    return true;
#endif
}

}  // namespace platform::gl

namespace platform {

// Needs a current GL context. On failure it returns null; the reason is logged in any case and
// handed over too when error is not null.
std::unique_ptr<Renderer> createGlRenderer(std::string* error) {
    auto renderer = std::make_unique<gl::GlRenderer>();
    std::string why;
    if (!renderer->init(&why)) {
        logError("render: no GL renderer: " + why);
        if (error) *error = why;
        return nullptr;
    }
    logInfo("render: " + renderer->description());
    return renderer;
}

}  // namespace platform
