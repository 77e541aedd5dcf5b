// The mesh renderer component: a shape with its size (or a mesh set by code, such as a road or
// building builder's), and the material colour, lit flag and highlight the scene file gives.
#pragma once

#include <utility>
#include <vector>

#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "platform/render/material.h"
#include "platform/render/mesh.h"
#include "platform/scene/component.h"

namespace platform {

// Custom: a mesh handed over by code through setMesh.
enum class MeshShape { Box, Plane, Cylinder, Sphere, Capsule, Custom };

class MeshRenderer final : public Component {
    MALLDAY_COMPONENT(MeshRenderer)
public:
    MeshShape shape = MeshShape::Box;
    // The shape's extent in metres, before the object's scale: Box x, y, z; Plane x and z;
    // Cylinder and Capsule diameter x and height y; Sphere diameter x.
    glm::vec3 size{1.0f};
    glm::vec3 center{0.0f};  // offset of the shape from the object's origin, local
    int segments = 12;       // round shapes, around the axis [Limit: 3..128]
    glm::vec4 color{1.0f};   // sRGB with alpha; alpha < 1 draws blended
    bool lit = true;
    float specular = 0.12f;
    int drawOrder = 0;  // 1 for ground, roads and floors (see Material::drawOrder)
    // Metres: cameras farther than this from the mesh's bounding sphere leave it out (0: never).
    // For detail inside buildings that only shows, small, through a window from afar.
    float drawDistance = 0.0f;
    // A prop (a tree, a lamp, a parked vehicle) drawn see-through while it stands between a camera
    // and the point that camera keeps in sight (Camera::keepInSight).
    bool fadesInSightLine = false;
    // Where the prop's bulk stands, in the mesh's space: spheres (centre, radius in w) tested in
    // place of the mesh's bounding sphere, for a row of trees made as one mesh. Set by code.
    std::vector<glm::vec4> sightBlockers;

    ~MeshRenderer() override;
    void describe(Describer& d) override;
    void onEnable() override;
    void onDisable() override;

    // The mesh drawn, in its own space; meshMatrix() places it in the object's space. Shapes
    // share one mesh per kind (unit box, sphere, ...) scaled by meshMatrix, so many of them draw
    // in one instanced batch; capsules get one mesh per proportion. Physics builds colliders
    // from the same data with the same matrix.
    MeshRef mesh();
    glm::mat4 meshMatrix();
    // A sphere, capsule or cylinder: a shape a camera may draw with fewer segments when it shows
    // small (see shape_detail.h).
    bool isRound() const;
    // The round shape's mesh cut into `segments` around (at most its own count), shared like
    // mesh(); any other shape, or a mesh set by code, gives mesh() itself.
    MeshRef meshWithSegments(int segments);
    // Object space to world: the transform's world matrix times meshMatrix().
    glm::mat4 worldMatrix();

    // Hands over a mesh made by code; shape turns Custom. Null clears it (nothing is drawn).
    void setMesh(MeshRef mesh);
    void setTexture(TextureRef texture) { texture_ = std::move(texture); }
    Material material() const;

    // Enabled mesh renderers on active objects, in the order they were enabled.
    static const std::vector<MeshRenderer*>& allEnabled();

private:
    void refresh();

    MeshRef mesh_;
    TextureRef texture_;
    MeshShape builtShape_ = MeshShape::Custom;
    glm::vec3 builtSize_{-1.0f};
    int builtSegments_ = -1;
    // Coarser cuts asked for since the shape last changed, by segment count: few, so a list.
    std::vector<std::pair<int, MeshRef>> coarser_;
};

// The shared mesh of a shape kind and proportions (the registry behind MeshRenderer). An even
// cut (the coarser meshes a camera draws for a shape showing small) gives spheres and capsules
// only as many rings as their segments need for the same outline tolerance, not the few extra
// a shape of its own segment count gets.
MeshRef sharedShapeMesh(MeshShape shape, float capsuleHeightToDiameter, int segments, bool evenCut = false);

}  // namespace platform
