// Laying out canvases: anchors, pivots, sizes, scales and turns composed from each canvas down.
#include "platform/ui/layout.h"

#include <algorithm>
#include <cmath>

#include "platform/scene/scene.h"
#include "platform/ui/canvas.h"
#include "platform/ui/pointer.h"
#include "platform/ui/ui_button.h"
#include "platform/ui/ui_image.h"
#include "platform/ui/ui_rect.h"
#include "platform/ui/ui_text.h"

namespace platform {
namespace {

// Turns the enabled canvases of one set of scenes into a flat node list in drawing order. build()
// picks the root canvases, sorts them and gives each a node, then addChildren() walks down depth
// first, composing each child's maps from its parent's. Each node carries two maps: toCanvas for
// geometry, which is also handed to the UiRect, and visual, which adds button press scales.
// Everything is rebuilt on each build(), so node indices and pointers into the list last only
// until the next one.
bool hasCanvasAbove(const SceneObject& object) {
    for (SceneObject* o = object.parent(); o; o = o->parent())
        if (Canvas* c = o->getComponent<Canvas>(); c && c->enabled()) return true;
    return false;
}

// The canvas registry is shared by every Scenes in the process, so canvases of another set, and
// inactive ones, are filtered out here.
bool belongsTo(const Canvas& canvas, const Scenes& scenes) {
    Scene* scene = canvas.object().scene();
    return scene && &scene->scenes() == &scenes && canvas.object().activeInHierarchy();
}

// The object's turn about z and its x/y scale, from its transform.
Affine2 turnAndScale(const SceneObject& object) {
    const Transform& t = object.transform();
    glm::vec3 s = t.localScale();
    Affine2 m = Affine2::scaling({s.x, s.y});
    glm::quat q = t.localRotation();
    if (q.x == 0.0f && q.y == 0.0f && q.z == 0.0f) return m;  // the usual, unturned widget
    glm::vec3 x = q * glm::vec3(1.0f, 0.0f, 0.0f);
    // An x axis turned to point straight along z leaves no direction in the plane to take an angle
    // from, so only the scale is kept.
    if (std::fabs(x.x) < 1e-9f && std::fabs(x.y) < 1e-9f) return m;
    // The scale is applied first and the turn second, so the object is scaled along its own axes.
    // Only the turned x axis's x and y count towards the angle.
    return Affine2::rotation(std::atan2(x.y, x.x)) * m;
}

// The first component of each kind wins; later duplicates on the same object are ignored.
void findComponents(UiNode& node) {
    for (const auto& owned : node.object->components()) {
        Component* c = owned.get();
        // The widget classes are final, so their type names identify them without a cast.
        std::string_view type = c->typeName();
        // A rectangle places its object even when switched off; the rest count only when enabled.
        if (type == UiRect::TypeName) {
            if (!node.rect) node.rect = static_cast<UiRect*>(c);
            continue;
        }
        if (!c->enabled()) continue;
        if (type == UiImage::TypeName) {
            if (!node.image) node.image = static_cast<UiImage*>(c);
        } else if (type == UiText::TypeName) {
            if (!node.text) node.text = static_cast<UiText*>(c);
        } else if (type == UiButton::TypeName) {
            if (!node.button) node.button = static_cast<UiButton*>(c);
        } else if (dynamic_cast<PointerHandler*>(c)) {
            node.pointerHandler = true;
        }
    }
}

// The determinant limit matches Affine2::inverse(), so toCanvas of a node that passes can be
// inverted. NaN sizes fail the comparisons and count as empty.
bool nonEmpty(const UiNode& n) {
    glm::vec2 size = n.max - n.min;
    float det = n.toCanvas.determinant();
    return size.x > 0.0f && size.y > 0.0f && std::isfinite(det) && std::fabs(det) > 1e-12f;
}

}  // namespace

bool UiNode::takesPointer() const { return button || pointerHandler; }

void UiLayout::build(const Scenes& scenes, glm::vec2 windowSize) {
    nodes_.clear();
    roots_.clear();
    // A canvas below another enabled canvas gets no root here; addChildren() reaches it as an
    // ordinary child, using the outer canvas's scale.
    for (Canvas* c : Canvas::enabledCanvases())
        if (belongsTo(*c, scenes) && !hasCanvasAbove(c->object())) roots_.push_back(c);
    // Equal sort orders draw in scene order: the active scene, then the survivors, each top-down.
    std::vector<SceneObject*> order;
    for (Scene* scene : scenes.loaded())
        for (const auto& root : scene->roots()) order.push_back(root.get());
    auto sceneRank = [&order](Canvas* c) {
        const SceneObject* root = &c->object();
        while (root->parent()) root = root->parent();
        return std::find(order.begin(), order.end(), root) - order.begin();
    };
    std::stable_sort(roots_.begin(), roots_.end(), [&](Canvas* a, Canvas* b) {
        if (a->sortOrder != b->sortOrder) return a->sortOrder < b->sortOrder;
        return sceneRank(a) < sceneRank(b);
    });

    for (Canvas* canvas : roots_) {
        // The window size must be set before extent() is read, because a canvas that fills the
        // window takes its shape from it.
        canvas->setWindowSize(windowSize);
        UiNode root;
        root.object = &canvas->object();
        root.canvas = canvas;
        findComponents(root);
        root.min = {0.0f, 0.0f};
        root.max = canvas->extent();
        root.hittable = nonEmpty(root);
        if (root.rect) root.rect->setLayoutResult(canvas, root.toCanvas, root.min, root.max);
        nodes_.push_back(root);
        addChildren(int(nodes_.size()) - 1);
    }
}

void UiLayout::addChildren(int parentIndex) {
    // Copied once: pushing children may move the vector.
    const UiNode parent = nodes_[std::size_t(parentIndex)];
    for (int i = 0; i < parent.object->childCount(); ++i) {
        SceneObject* child = parent.object->child(i);
        // Skipping an inactive child drops its whole subtree, since the recursion never gets below
        // it.
        if (!child->activeInHierarchy()) continue;
        UiNode node;
        node.object = child;
        node.canvas = parent.canvas;
        node.parent = parentIndex;
        findComponents(node);

        // Without a UiRect the object stretches over its parent.
        glm::vec2 anchorMin{0.0f}, anchorMax{1.0f}, pivot{0.5f}, position{0.0f}, sizeDelta{0.0f};
        if (node.rect) {
            anchorMin = node.rect->anchorMin;
            anchorMax = node.rect->anchorMax;
            pivot = node.rect->pivot;
            position = node.rect->anchoredPosition;
            sizeDelta = node.rect->sizeDelta;
        }
        glm::vec2 parentSize = parent.max - parent.min;
        // With anchors both at 0.5 in a 1280x720 parent, a0 and a1 meet at (640, 360) and
        // sizeDelta alone gives the size. With anchors 0 and 1, a sizeDelta of -20 makes the
        // widget 20 units smaller than its parent.
        glm::vec2 a0 = parent.min + anchorMin * parentSize;
        glm::vec2 a1 = parent.min + anchorMax * parentSize;
        glm::vec2 size = (a1 - a0) + sizeDelta;
        glm::vec2 pivotAt = a0 + (a1 - a0) * pivot + position;
        // The rectangle is placed so that the pivot is at the node's own origin, and scale and
        // turn therefore act about it. A 200x50 widget with pivot 0.5 runs from (-100, -25) to
        // (100, 25).
        node.min = -pivot * size;
        node.max = node.min + size;

        Affine2 local = Affine2::translation(pivotAt) * turnAndScale(*child);
        node.toCanvas = parent.toCanvas * local;
        node.visual = parent.visual * local;
        if (node.button) {
            float press = node.button->currentScale();
            if (press != 1.0f) {
                // The press scale works about the rectangle's centre, wherever the pivot is: at
                // 0.9 a 200 unit wide button draws 180 wide. Children inherit it through
                // parent.visual, while toCanvas keeps its full size.
                glm::vec2 centre = (node.min + node.max) * 0.5f;
                node.visual = node.visual * Affine2::translation(centre) * Affine2::scaling({press, press}) *
                              Affine2::translation(-centre);
            }
        }
        node.hittable = nonEmpty(node);
        if (node.rect) node.rect->setLayoutResult(node.canvas, node.toCanvas, node.min, node.max);
        nodes_.push_back(node);
        // Recursing right after the push puts the whole subtree before the next sibling, which is
        // what makes the list run in drawing order.
        addChildren(int(nodes_.size()) - 1);
    }
}

int UiLayout::find(const SceneObject* object) const {
    for (std::size_t i = 0; i < nodes_.size(); ++i)
        if (nodes_[i].object == object) return int(i);
    return -1;
}

}  // namespace platform
