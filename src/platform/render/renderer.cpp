// The frame phases shared by every back-end: checks call order, queues 3D draws, turns 2D
// primitives into quads, runs overlay passes and keeps the frame's counts.
#include <algorithm>
#include <cmath>
#include <tuple>

#include <glm/geometric.hpp>
#include <glm/matrix.hpp>

#include "platform/base/log.h"
#include "platform/render/renderer.h"

namespace platform {

namespace {
// Guards the frame's call order with a small state machine and gathers draws until a pass closes.
// Each begin and end call moves phase_ between Idle, Frame, Scene and Flat, and a call made in the
// wrong phase is reported and ignored. Mesh draws collect in draws_ and go to the back-end's
// renderScene at endScene; 2D primitives become quads in emitQuad, grouped into batches_, and go
// to render2D at end2D. Counts build up in stats_ and become readable through lastStats_ once
// endFrame has run.
constexpr int kMaxMisuseReports = 8;  // a wrong call order every frame must not flood the log
constexpr float kSoftEdge = 1.0f;     // pixels added around shaped quads for anti-aliasing
}  // namespace

Renderer::Renderer() = default;
Renderer::~Renderer() = default;

// The count of reports is never reset, so the eight are for the renderer's whole life, not for one
// frame. The names are indexed by Phase and must keep the enum's order.
bool Renderer::expectPhase(Phase phase, const char* call) {
    if (phase_ == phase) return true;
    if (misuseReports_ < kMaxMisuseReports) {
        ++misuseReports_;
        static const char* names[] = {"outside a frame", "in a frame", "in a scene pass", "in the 2D pass"};
        logError(std::string("render: ") + call + " called " + names[static_cast<int>(phase_)] + "; ignored");
    }
    return false;
}

void Renderer::beginFrame(glm::ivec2 framebufferSize) {
    if (phase_ != Phase::Idle) {
        // A frame left open (an exception, an early return): close it so the next one starts.
        expectPhase(Phase::Idle, "beginFrame");
        // Forcing Frame makes endFrame skip endScene and end2D, so the half-built pass is dropped,
        // while the overlay passes still run and the frame is still counted.
        phase_ = Phase::Frame;
        endFrame();
    }
    // At least one pixel each way: 0 x 720 becomes 1 x 720.
    framebuffer_ = glm::max(framebufferSize, glm::ivec2(1));
    stats_ = {};
    phase_ = Phase::Frame;
    onBeginFrame();
}

void Renderer::beginScene(const CameraSetup& camera, const Environment& environment) {
    if (!expectPhase(Phase::Frame, "beginScene")) return;
    camera_ = camera;
    environment_ = environment;
    draws_.clear();
    phase_ = Phase::Scene;
}

void Renderer::drawMesh(const MeshRef& mesh, const Material& material, const glm::mat4& model) {
    if (!expectPhase(Phase::Scene, "drawMesh")) return;
    // endScene and batchSceneDraws dereference the mesh unchecked, so a null one must be stopped
    // here.
    if (!mesh || mesh->data().empty()) return;
    draws_.push_back({mesh, material, model});
}

void Renderer::endScene() {
    if (!expectPhase(Phase::Scene, "endScene")) return;
    ++stats_.cameras;
    stats_.meshDraws += static_cast<int>(draws_.size());
    // Counted before renderScene, which takes the list by mutable reference and may reorder it.
    for (const MeshDraw& d : draws_) stats_.triangles += static_cast<int>(d.mesh->data().triangleCount());
    renderScene(camera_, environment_, draws_);
    draws_.clear();
    phase_ = Phase::Frame;
}

// Moves the draws into records with their sort keys, puts opaque before blended, sorts each part,
// merges neighbours into batches, then orders the batches. The result's first and count index into
// draws as rewritten at the end, so the caller must not reorder draws afterwards.
std::vector<SceneBatch> Renderer::batchSceneDraws(std::vector<MeshDraw>& draws, const glm::vec3& cameraPosition) {
    struct Keyed {
        MeshDraw draw;
        float distance2;
        bool blended, mirrored;
    };
    auto textureId = [](const MeshDraw& d) { return d.material.texture ? d.material.texture->id() : 0; };
    std::vector<Keyed> keyed;
    keyed.reserve(draws.size());
    for (MeshDraw& d : draws) {
        // Distance is taken from the centre of the mesh's bounds in world space and left squared,
        // since it is only compared: an offset of (3, 4, 0) gives 25.
        const glm::vec3 c = glm::vec3(d.model * glm::vec4(d.mesh->bounds().center(), 1.0f));
        const float distance2 = glm::dot(c - cameraPosition, c - cameraPosition);
        // Any alpha below 1 is see-through: such meshes never write depth, so they never hide
        // what stands behind them from the occlusion test either.
        const bool blended = d.material.color.a < 1.0f;
        // A scale of (-1, 1, 1) has determinant -1 and flips the winding; (-1, -1, 1) has +1 and
        // is only a turn.
        const bool mirrored = glm::determinant(glm::mat3(d.model)) < 0.0f;
        keyed.push_back({std::move(d), distance2, blended, mirrored});
    }
    auto opaqueEnd = std::stable_partition(keyed.begin(), keyed.end(), [](const Keyed& k) { return !k.blended; });
    // Opaque: grouped for instancing, each group near to far so hidden pixels are not shaded.
    std::stable_sort(keyed.begin(), opaqueEnd, [&](const Keyed& a, const Keyed& b) {
        const auto ka = std::make_tuple(a.draw.material.drawOrder, textureId(a.draw), a.draw.mesh->id(), a.mirrored);
        const auto kb = std::make_tuple(b.draw.material.drawOrder, textureId(b.draw), b.draw.mesh->id(), b.mirrored);
        if (ka != kb) return ka < kb;
        return a.distance2 < b.distance2;
    });
    // Blended: far to near, so what is behind shows through.
    std::stable_sort(opaqueEnd, keyed.end(), [](const Keyed& a, const Keyed& b) { return a.distance2 > b.distance2; });

    std::vector<SceneBatch> batches;
    std::vector<float> nearest;  // per batch, for ordering opaque batches
    for (size_t i = 0; i < keyed.size(); ++i) {
        const Keyed& k = keyed[i];
        if (!batches.empty()) {
            SceneBatch& last = batches.back();
            const Keyed& prev = keyed[last.first];
            // Only neighbours merge, so blended draws keep their far to near order: meshes A, B, A
            // by distance give three batches. Draw order is not compared for blended draws because
            // their sort ignores it too.
            if (last.blended == k.blended && last.mirrored == k.mirrored && prev.draw.mesh->id() == k.draw.mesh->id() &&
                textureId(prev.draw) == textureId(k.draw) &&
                (k.blended || prev.draw.material.drawOrder == k.draw.material.drawOrder)) {
                ++last.count;
                continue;
            }
        }
        batches.push_back({i, 1, k.blended, k.mirrored});
        // Within an opaque batch the first draw is the nearest, so its distance stands for the
        // batch. Blended batches store a value as well, to keep the indices in step, but it is not
        // read.
        nearest.push_back(k.distance2);
    }
    // Opaque batches by draw order, then the one with the nearest instance first.
    std::vector<size_t> order(batches.size());
    for (size_t i = 0; i < order.size(); ++i) order[i] = i;
    std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) {
        const SceneBatch& ba = batches[a];
        const SceneBatch& bb = batches[b];
        // Two blended batches compare as equal, so the stable sort leaves them far to near, after
        // the opaque ones.
        if (ba.blended || bb.blended) return !ba.blended && bb.blended;
        const int oa = keyed[ba.first].draw.material.drawOrder;
        const int ob = keyed[bb.first].draw.material.drawOrder;
        if (oa != ob) return oa < ob;
        return nearest[a] < nearest[b];
    });
    std::vector<SceneBatch> sorted;
    sorted.reserve(batches.size());
    for (size_t i : order) sorted.push_back(batches[i]);
    // Only the batches were reordered, not keyed, so writing the draws back in keyed order keeps
    // each batch's first valid.
    for (size_t i = 0; i < keyed.size(); ++i) draws[i] = std::move(keyed[i].draw);
    return sorted;
}

void Renderer::begin2D() {
    if (!expectPhase(Phase::Frame, "begin2D")) return;
    vertices_.clear();
    batches_.clear();
    quads2D_ = 0;
    clips_.clear();
    phase_ = Phase::Flat;
}

// The shared end of all 2D primitives: picks or opens a batch, counts the quad, then works out
// four corners in the order top left, top right, bottom right, bottom left. Quad n therefore
// starts at vertex 4n when vertices are kept.
void Renderer::emitQuad(const Rect& rectIn, float rotationDegrees, const Rect& uv, Color color,
                        const TextureRef& texture, const glm::vec4& shapeIn, Color border, const glm::vec4& fill) {
    if (!(rectIn.width > 0.0f) || !(rectIn.height > 0.0f)) return;  // also refuses NaN
    // A clear fill is still drawn when it has a visible border; shapeIn.w is the border width.
    if (color.a <= 0.0f && (shapeIn.w <= 0.0f || border.a <= 0.0f)) return;
    std::optional<Rect> clip;
    if (!clips_.empty()) clip = clips_.back();
    // Only the last batch can be extended, because joining an earlier one would change what is
    // painted over what: textures A, A, B, A give three batches.
    if (batches_.empty() || batches_.back().texture != texture || batches_.back().clip != clip)
        batches_.push_back({texture, clip, quads2D_, 0});
    ++batches_.back().quadCount;
    ++quads2D_;
    ++stats_.uiQuads;
    // Batches and counts are complete by now, so a back-end that keeps no vertices still gets
    // both.
    if (!verticesKept2D_) return;

    // Shaped quads grow by a soft edge so their outline can fade out inside the quad.
    const bool shaped = shapeIn.x > 0.0f;
    const float grow = shaped ? kSoftEdge : 0.0f;
    const glm::vec2 center = rectIn.center();
    // The growth as a fraction of the rectangle: one pixel on a width of 100 gives -0.01 to 1.01,
    // so 0..1 still spans the original rectangle and uv extends in proportion.
    const glm::vec2 lo(-grow / rectIn.width, -grow / rectIn.height);
    const glm::vec2 hi(1.0f - lo.x, 1.0f - lo.y);
    const float a = std::isfinite(rotationDegrees) ? glm::radians(rotationDegrees) : 0.0f;
    const float cs = std::cos(a), sn = std::sin(a);
    const glm::vec2 corners[4] = {{lo.x, lo.y}, {hi.x, lo.y}, {hi.x, hi.y}, {lo.x, hi.y}};
    for (const glm::vec2& l : corners) {
        // Turned in pixels, not in 0..1 units, so a rectangle that is not square keeps its shape.
        // For 100 x 20 at 90 degrees, the top left offset (-50, -10) becomes (10, -50).
        const glm::vec2 offset = (l - 0.5f) * rectIn.size();
        // y points down, so this turns clockwise on screen.
        glm::vec2 p = center + glm::vec2(offset.x * cs - offset.y * sn, offset.x * sn + offset.y * cs);
        vertices_.push_back(
            {p, {uv.x + l.x * uv.width, uv.y + l.y * uv.height}, color.vec4(), l, shapeIn, border.vec4(), fill});
    }
}

void Renderer::fillRect(const Rect& rect, const RectStyle& style) {
    if (!expectPhase(Phase::Flat, "fillRect")) return;
    const float shortSide = std::min(rect.width, rect.height);
    // Half the short side is the limit: on a 100 x 40 rectangle a radius of 30 becomes 20.
    const float radius = std::clamp(style.cornerRadius, 0.0f, shortSide * 0.5f);
    const float border = std::clamp(style.borderWidth, 0.0f, shortSide * 0.5f);
    // Rotation alone also counts as shaped, so that slanted edges get the soft edge; an upright
    // plain rectangle keeps a zero shape and its exact size.
    const bool shaped = radius > 0.0f || border > 0.0f || style.rotationDegrees != 0.0f;
    const glm::vec4 shape = shaped ? glm::vec4(rect.width * 0.5f, rect.height * 0.5f, radius, border) : glm::vec4(0.0f);
    emitQuad(rect, style.rotationDegrees, {0, 0, 1, 1}, style.fill, nullptr, shape, style.border, glm::vec4(0.0f));
}

void Renderer::drawImage(const Rect& rect, const TextureRef& texture, const ImageStyle& style) {
    if (!expectPhase(Phase::Flat, "drawImage")) return;
    // A fill amount that is not finite counts as full. For ImageFill::Full the amount has no
    // effect, and the fill vector is passed as zero.
    float amount = std::isfinite(style.fillAmount) ? std::clamp(style.fillAmount, 0.0f, 1.0f) : 1.0f;
    if (style.fill != ImageFill::Full && amount <= 0.0f) return;
    const float radius = std::clamp(style.cornerRadius, 0.0f, std::min(rect.width, rect.height) * 0.5f);
    const bool shaped = radius > 0.0f || style.rotationDegrees != 0.0f;
    const glm::vec4 shape = shaped ? glm::vec4(rect.width * 0.5f, rect.height * 0.5f, radius, 0.0f) : glm::vec4(0.0f);
    const glm::vec4 fill(static_cast<float>(style.fill), amount, static_cast<float>(style.fillStart),
                         style.clockwise ? 1.0f : 0.0f);
    emitQuad(rect, style.rotationDegrees, style.uv, style.tint, texture, shape, Color::clear(),
             style.fill == ImageFill::Full ? glm::vec4(0.0f) : fill);
}

// From (10, 10) to (40, 50) with width 4 the length is 50, so the rectangle is 54 x 4 about (25,
// 30), turned by about 53 degrees. The extra width makes room for the round ends; a line of zero
// length becomes a dot.
void Renderer::drawLine(glm::vec2 from, glm::vec2 to, float width, Color color) {
    if (!expectPhase(Phase::Flat, "drawLine")) return;
    if (!(width > 0.0f)) return;
    const glm::vec2 d = to - from;
    const float length = glm::length(d);
    if (!std::isfinite(length)) return;
    // A capsule-shaped rectangle centred between the ends, turned along the line.
    const Rect r{(from.x + to.x) * 0.5f - (length + width) * 0.5f, (from.y + to.y) * 0.5f - width * 0.5f,
                 length + width, width};
    const float angle = glm::degrees(std::atan2(d.y, d.x));
    emitQuad(r, angle, {0, 0, 1, 1}, color, nullptr, glm::vec4(r.width * 0.5f, r.height * 0.5f, width * 0.5f, 0.0f),
             Color::clear(), glm::vec4(0.0f));
}

void Renderer::drawText(std::string_view text, glm::vec2 topLeft, const TextStyle& style) {
    if (!expectPhase(Phase::Flat, "drawText")) return;
    drawTextRun(fonts_.layout(text, topLeft, style), style.color);
}

// The glyphs share the run's texture and the current clip, so a run opens at most one new batch.
void Renderer::drawTextRun(const TextRun& run, Color color, float rotationDegrees, glm::vec2 pivot) {
    if (!expectPhase(Phase::Flat, "drawTextRun")) return;
    const bool turned = std::isfinite(rotationDegrees) && rotationDegrees != 0.0f;
    const float a = turned ? glm::radians(rotationDegrees) : 0.0f;
    const float cs = std::cos(a), sn = std::sin(a);
    for (const GlyphQuad& q : run.quads) {
        Rect r = q.screen;
        if (turned) {
            // Each glyph turns about its own centre, and that centre about the pivot.
            const glm::vec2 c = r.center() - pivot;
            const glm::vec2 moved = pivot + glm::vec2(c.x * cs - c.y * sn, c.x * sn + c.y * cs);
            r.x = moved.x - r.width * 0.5f;
            r.y = moved.y - r.height * 0.5f;
        }
        emitQuad(r, turned ? rotationDegrees : 0.0f, q.uv, color, run.texture, glm::vec4(0.0f), Color::clear(),
                 glm::vec4(0.0f));
    }
}

// Stores the rectangle already intersected with the one below, so the top of the stack is the
// whole clip and popClip brings back the outer one.
void Renderer::pushClip(const Rect& rect) {
    if (!expectPhase(Phase::Flat, "pushClip")) return;
    Rect r = rect;
    if (!clips_.empty()) {
        const Rect& c = clips_.back();
        const float x0 = std::max(r.x, c.x), y0 = std::max(r.y, c.y);
        const float x1 = std::min(r.x + r.width, c.x + c.width);
        const float y1 = std::min(r.y + r.height, c.y + c.height);
        // Rectangles that do not overlap give a zero-sized clip, which is still pushed so that
        // pushes and pops stay paired.
        r = {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
    }
    clips_.push_back(r);
}

void Renderer::popClip() {
    if (!expectPhase(Phase::Flat, "popClip")) return;
    if (clips_.empty()) {
        logError("render: popClip without pushClip; ignored");
        return;
    }
    clips_.pop_back();
}

void Renderer::end2D() {
    if (!expectPhase(Phase::Flat, "end2D")) return;
    if (!clips_.empty()) logError("render: 2D pass ended with clips still pushed");
    // An empty pass never reaches the back-end. Both lists are cleared right after the call, so
    // render2D must not hold on to references into them.
    if (!batches_.empty()) render2D(vertices_, batches_);
    vertices_.clear();
    batches_.clear();
    quads2D_ = 0;
    clips_.clear();
    phase_ = Phase::Frame;
}

void Renderer::endFrame() {
    // Closes a pass left open, handing over what it had gathered; each of these calls returns the
    // phase to Frame.
    if (phase_ == Phase::Scene) endScene();
    if (phase_ == Phase::Flat) end2D();
    if (!expectPhase(Phase::Frame, "endFrame")) return;
    onBeforeOverlays();
    // A pass may remove itself while running: walk a copy.
    const std::vector<Overlay> passes = overlays_;
    // Runs in the Frame phase, so a pass may open a 2D pass of its own and its quads are counted.
    // A pass removed by an earlier one still runs this once.
    for (const Overlay& o : passes) o.pass(*this);
    onEndFrame();
    // Taken after onEndFrame, so counts the back-end adds there are included.
    lastStats_ = stats_;
    ++frames_;
    phase_ = Phase::Idle;
}

bool Renderer::saveScreenshot(const std::string& path) {
    ImageData image;
    // Needs a finished frame and a back-end that can read its pixels; a failed capture leaves the
    // path untouched.
    if (!captureFrame(image)) return false;
    return writePng(image, path);
}

glm::vec2 Renderer::measureText(std::string_view text, const TextStyle& style) { return fonts_.measure(text, style); }

int Renderer::addOverlayPass(OverlayPass pass) {
    // Ids are not reused, so removing an old one twice cannot hit a newer pass.
    const int id = nextOverlayId_++;
    overlays_.push_back({id, std::move(pass)});
    return id;
}

void Renderer::removeOverlayPass(int id) {
    std::erase_if(overlays_, [id](const Overlay& o) { return o.id == id; });
}

}  // namespace platform
