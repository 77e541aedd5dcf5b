// What the player sees of a thing in the world: whether it is on screen, where, how much of it the
// town and the mall leave unhidden from the camera in use, and which widgets are drawn over it.
// The driver's `seen` request answers with it; the autopilot measures its levels with it, and the
// by-sight pilot looks at the world through nothing else.
#pragma once

#include <string>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "platform/engine/engine.h"
#include "platform/render/image.h"
#include "platform/render/mesh.h"
#include "platform/ui/geometry.h"

namespace automation {

struct Sighting {
    bool inFront = false;            // some of it lies ahead of the camera
    bool onScreen = false;           // some of it is ahead of the camera and inside the window
    platform::PixelRect screenRect;  // its box's outline in window pixels (top-left origin), cut to the window
    float unhidden = 0.0f;           // share of its sample spots on screen that nothing in the world hides, 0..1
    float distance = 0.0f;           // metres from the camera to its middle
    glm::vec2 shownMiddle{0.0f};     // window pixel at the middle of what shows of it (of its rectangle when hidden)
    bool middleUnderWidget = false;  // a drawn widget lies over that middle
    std::vector<platform::SceneObject*> coveredBy;  // drawn widgets over its rectangle, top-most first
    std::string camera;                             // the path of the camera looked through ("" when there is none)
};

// When the look is taken. Now (a driver request between frames): the widgets are laid out and
// the physics world brought up to date first. AfterFrame (an onlooker in the frame loop): the
// last frame's layout, and the world as its last step left it, so that looking never changes
// when the game's own changes reach the physics and a run plays the same watched or not.
enum class LookTime { Now, AfterFrame };

// Looks at `object` through the active camera: the box of what is drawn of it (its mesh
// renderers and those of its children), or of its colliders when nothing of it is drawn, or its
// position alone.
// With `depth` (a frame drawn in a window), what hides the thing is read from its depth buffer
// instead of rays against the colliders.
Sighting lookAt(platform::Engine& engine, const platform::SceneObject& object, LookTime when = LookTime::Now,
                const platform::DepthImage* depth = nullptr);
// The same for one point in the world.
Sighting lookAtPoint(platform::Engine& engine, glm::vec3 point, LookTime when = LookTime::Now,
                     const platform::DepthImage* depth = nullptr);

// The world box of what is drawn of `object`, else of its colliders; false when it has neither.
bool worldBoxOf(const platform::SceneObject& object, platform::Bounds& box);

}  // namespace automation
