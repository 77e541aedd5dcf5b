// Mesh and texture uploads for the GL back-end.
#include "platform/render/gl_resources.h"

#include <cstddef>
#include <cstring>
#include <vector>

namespace platform::gl {

namespace {

// Keeps GPU copies of meshes and textures in two maps keyed by resource id, creating GL objects on
// the first get and refilling them when the resource's revision differs from the one last seen. A
// mesh passes from separate arrays through interleaved vertices into a static buffer; a texture
// goes up straight from its pixels, with mip levels built on the CPU if asked for. Entries hold
// weak references, so sweep can tell which resources are gone and delete their GL objects. The
// owning GL context must be current throughout, destructors included.
struct PackedVertex {
    float position[3];
    float normal[3];
    float uv[2];
    std::uint8_t color[4];
};

// Clamps first, as casting a float outside the integer's range is undefined; adding 0.5 makes the
// cast round to nearest, so 0.5 gives 127.5 + 0.5 = 128.
std::uint8_t unorm(float v) {
    v = v < 0.0f ? 0.0f : v > 1.0f ? 1.0f : v;
    return static_cast<std::uint8_t>(v * 255.0f + 0.5f);  // NOLINT(bugprone-incorrect-roundings): v is in [0, 1]
}

// Normals are read at each position's index without a check, so the two arrays must match in
// length; get calls this only once valid() has accepted the data.
void upload(GpuMesh& g, const MeshData& d) {
    std::vector<PackedVertex> vertices(d.positions.size());
    for (size_t i = 0; i < vertices.size(); ++i) {
        PackedVertex& v = vertices[i];
        std::memcpy(v.position, &d.positions[i], sizeof v.position);
        std::memcpy(v.normal, &d.normals[i], sizeof v.normal);
        // Texture coordinates and colours are optional. Missing colours become white, which leaves
        // the instance colour unchanged when the scene shader multiplies the two.
        v.uv[0] = d.uvs.empty() ? 0.0f : d.uvs[i].x;
        v.uv[1] = d.uvs.empty() ? 0.0f : d.uvs[i].y;
        const Color c = d.colors.empty() ? Color::white() : d.colors[i];
        v.color[0] = unorm(c.r);
        v.color[1] = unorm(c.g);
        v.color[2] = unorm(c.b);
        v.color[3] = unorm(c.a);
    }
    glBindVertexArray(g.vao);
    glBindBuffer(GL_ARRAY_BUFFER, g.vertexBuffer);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(PackedVertex)), vertices.data(),
                 GL_STATIC_DRAW);
    // The index buffer binding is stored in the VAO, so the VAO has to be bound before this line.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.indexBuffer);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(d.indices.size() * sizeof(std::uint32_t)),
                 d.indices.data(), GL_STATIC_DRAW);
    g.indexCount = static_cast<GLsizei>(d.indices.size());
}

}  // namespace

MeshCache::~MeshCache() {
    for (auto& [id, g] : meshes_) {
        glDeleteVertexArrays(1, &g.vao);
        glDeleteBuffers(1, &g.vertexBuffer);
        glDeleteBuffers(1, &g.indexBuffer);
    }
}

// The returned pointer survives later insertions, since unordered_map does not move its elements,
// but not a sweep that erases the entry. An up-to-date mesh is returned without binding its VAO,
// so callers cannot count on the binding.
const GpuMesh* MeshCache::get(const MeshRef& mesh, GLuint instanceBuffer, int& uploads) {
    auto [it, fresh] = meshes_.try_emplace(mesh->id());
    GpuMesh& g = it->second;
    if (fresh) {
        g.owner = mesh;
        glGenVertexArrays(1, &g.vao);
        glGenBuffers(1, &g.vertexBuffer);
        glGenBuffers(1, &g.indexBuffer);
        glBindVertexArray(g.vao);
        glBindBuffer(GL_ARRAY_BUFFER, g.vertexBuffer);
        const GLsizei stride = sizeof(PackedVertex);
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<void*>(offsetof(PackedVertex, position)));
        glEnableVertexAttribArray(1);
        glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<void*>(offsetof(PackedVertex, normal)));
        glEnableVertexAttribArray(2);
        glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(PackedVertex, uv)));
        glEnableVertexAttribArray(3);
        glVertexAttribPointer(3, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                              reinterpret_cast<void*>(offsetof(PackedVertex, color)));
        // An attribute pointer records whichever buffer is bound to GL_ARRAY_BUFFER when it is
        // set, so the binding must switch before pointInstances. Divisor 1 advances these
        // attributes once per instance, not per vertex.
        glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer);
        for (GLuint loc = 4; loc <= 12; ++loc) {
            glEnableVertexAttribArray(loc);
            glVertexAttribDivisor(loc, 1);
        }
        pointInstances(0);
    }
    if (g.revision != mesh->revision()) {
        // Bad data is reported once per revision; the last good data keeps being drawn.
        g.revision = mesh->revision();
        if (mesh->data().valid("render: mesh '" + mesh->name() + "'")) {
            upload(g, mesh->data());
            ++uploads;
        }
    }
    // Without indices there is nothing to draw, as when no revision has yet passed the validity
    // check.
    return g.indexCount > 0 ? &g : nullptr;
}

// GL 3.3 draws take no base instance, so a batch is chosen by shifting the pointers. An
// InstanceData is 144 bytes: firstInstance 10 gives base 1440, and the colour at offset 112 is
// read from byte 1552.
void MeshCache::pointInstances(size_t firstInstance) {
    // Expects the mesh's VAO and the instance buffer bound.
    const GLsizei stride = sizeof(InstanceData);
    const size_t base = firstInstance * sizeof(InstanceData);
    auto at = [base](size_t offset) { return reinterpret_cast<void*>(base + offset); };
    for (GLuint c = 0; c < 4; ++c)
        glVertexAttribPointer(4 + c, 4, GL_FLOAT, GL_FALSE, stride, at(offsetof(InstanceData, model) + c * 16));
    for (GLuint c = 0; c < 3; ++c)
        glVertexAttribPointer(8 + c, 3, GL_FLOAT, GL_FALSE, stride, at(offsetof(InstanceData, normal) + c * 16));
    glVertexAttribPointer(11, 4, GL_FLOAT, GL_FALSE, stride, at(offsetof(InstanceData, color)));
    glVertexAttribPointer(12, 4, GL_FLOAT, GL_FALSE, stride, at(offsetof(InstanceData, params)));
}

void MeshCache::sweep() {
    for (auto it = meshes_.begin(); it != meshes_.end();) {
        if (it->second.owner.expired()) {
            glDeleteVertexArrays(1, &it->second.vao);
            glDeleteBuffers(1, &it->second.vertexBuffer);
            glDeleteBuffers(1, &it->second.indexBuffer);
            it = meshes_.erase(it);
        } else {
            ++it;
        }
    }
}

TextureCache::~TextureCache() {
    for (auto& [id, e] : textures_) glDeleteTextures(1, &e.name);
}

GLuint TextureCache::get(const TextureRef& texture, int& uploads) {
    if (!texture || texture->image().empty()) return 0;
    auto [it, fresh] = textures_.try_emplace(texture->id());
    Entry& e = it->second;
    if (fresh) {
        e.owner = texture;
        glGenTextures(1, &e.name);
    }
    if (e.revision != texture->revision()) {
        const ImageData& image = texture->image();
        glBindTexture(GL_TEXTURE_2D, e.name);
        // Rows of four-byte pixels are multiples of 4 already, so this alignment expects no
        // padding between them.
        glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, image.width, image.height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                     image.rgba.data());
        const bool linear = texture->filter() == TextureFilter::Linear;
        const GLint mag = linear ? GL_LINEAR : GL_NEAREST;
        GLint min = mag;
        if (texture->mipmaps()) {
            // Levels made here, not by glGenerateMipmap: on a software driver that builds and
            // compiles a blit shader, a tenth of a second before the first picture shows.
            ImageData level = halveImage(image);
            // A mipmap filter needs every level down to 1x1, or the texture counts as incomplete,
            // so the loop uploads the 1x1 level before it stops.
            for (GLint n = 1; !level.empty(); ++n) {
                glTexImage2D(GL_TEXTURE_2D, n, GL_RGBA8, level.width, level.height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                             level.rgba.data());
                if (level.width == 1 && level.height == 1) break;
                level = halveImage(level);
            }
            min = linear ? GL_LINEAR_MIPMAP_LINEAR : GL_NEAREST_MIPMAP_NEAREST;
        }
        const GLint wrap = texture->wrap() == TextureWrap::Repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, min);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, mag);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
        e.revision = texture->revision();
        ++uploads;
    }
    return e.name;
}

void TextureCache::sweep() {
    for (auto it = textures_.begin(); it != textures_.end();) {
        if (it->second.owner.expired()) {
            glDeleteTextures(1, &it->second.name);
            it = textures_.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace platform::gl
