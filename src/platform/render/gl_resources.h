// GPU copies of meshes and textures, keyed by resource id, re-uploaded when the revision moves
// and deleted some frames after the last CPU-side reference is gone.
#pragma once

#include <cstdint>
#include <memory>
#include <unordered_map>

#include "platform/render/gl_api.h"
#include "platform/render/image.h"
#include "platform/render/mesh.h"

namespace platform::gl {

// Per-instance attributes the scene shader reads (locations 4..12).
struct InstanceData {
    float model[16];
    float normal[12];  // three columns of the normal matrix, padded to four floats each
    float color[4];
    float params[4];  // lit, specular, shininess, unused
};

struct GpuMesh {
    GLuint vao = 0, vertexBuffer = 0, indexBuffer = 0;
    GLsizei indexCount = 0;
    std::uint32_t revision = 0;
    std::weak_ptr<const Mesh> owner;
};

class MeshCache {
public:
    MeshCache() = default;
    ~MeshCache();
    MeshCache(const MeshCache&) = delete;
    MeshCache& operator=(const MeshCache&) = delete;

    // The VAO also carries the instance attributes; pointInstances aims them at a batch.
    const GpuMesh* get(const MeshRef& mesh, GLuint instanceBuffer, int& uploads);
    static void pointInstances(size_t firstInstance);
    void sweep();
    size_t size() const { return meshes_.size(); }

private:
    std::unordered_map<std::uint64_t, GpuMesh> meshes_;
};

class TextureCache {
public:
    TextureCache() = default;
    ~TextureCache();
    TextureCache(const TextureCache&) = delete;
    TextureCache& operator=(const TextureCache&) = delete;

    // 0 for a null or empty texture.
    GLuint get(const TextureRef& texture, int& uploads);
    void sweep();

private:
    struct Entry {
        GLuint name = 0;
        std::uint32_t revision = 0;
        std::weak_ptr<const Texture> owner;
    };
    std::unordered_map<std::uint64_t, Entry> textures_;
};

}  // namespace platform::gl
