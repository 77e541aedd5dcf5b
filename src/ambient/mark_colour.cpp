// Painting a mark: its own colours kept at wake, the palette's laid over them when it changes.
#include "ambient/mark_colour.h"

#include "platform/base/log.h"
#include "platform/scene/scene_object.h"

namespace {

// Repaints a set of meshes and one image whenever a shared palette revision changes. Waking
// records each target's scene colour before the first paint, and later paints start from that
// record, so one palette replaces another instead of building on it.
void setColourKeepingOpacity(glm::vec4& target, const glm::vec4& colour) {
    target = {colour.r, colour.g, colour.b, target.a};
}

}  // namespace

void MarkColour::onWake() {
    if (!MarkColours::meaningNamed(meaning, meaning_))
        platform::logError(object().name() + ": MarkColour has no meaning \"" + meaning + "\"; painted as the way");
    for (platform::MeshRenderer* mesh : object().getComponents<platform::MeshRenderer>())
        meshes_.emplace_back(mesh, mesh->color);
    image_ = object().getComponent<platform::UiImage>();
    if (image_) imageColour_ = image_->color;
    paint();
}

// Frames without a palette change cost one comparison; a mark that was disabled during a change is
// brought up to date by onEnable().
void MarkColour::onAfterFrame() {
    if (paintedRevision_ != MarkColours::revision()) paint();
}

void MarkColour::paint() {
    paintedRevision_ = MarkColours::revision();
    for (auto& [mesh, own] : meshes_)
        if (mesh) setColourKeepingOpacity(mesh->color, MarkColours::colour(meaning_, own));
    if (image_) setColourKeepingOpacity(image_->color, MarkColours::colour(meaning_, imageColour_));
}

void MarkColour::describe(platform::Describer& d) { MALLDAY_FIELDS(d, meaning); }
