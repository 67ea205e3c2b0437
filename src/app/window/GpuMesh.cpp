/*
 * Uploads a primitive's vertices and indices once, then draws it many times from a matrix buffer
 * refilled on each draw. The constructor records the whole attribute layout in the vertex array,
 * so a draw binds that one object and needs no attribute setup. Construction, drawing and
 * destruction all need a current GL context.
 */
#include "app/window/GpuMesh.h"

#include <algorithm>

namespace engine::frontend {

GpuMesh::GpuMesh(const PrimitiveGeometry& geometry) : indexCount_(static_cast<GLsizei>(geometry.indices.size())) {
    glGenVertexArrays(1, &vao_);
    glBindVertexArray(vao_);
    glGenBuffers(1, &vertices_);
    glBindBuffer(GL_ARRAY_BUFFER, vertices_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(geometry.vertices.size() * sizeof(MeshVertex)),
                 geometry.vertices.data(), GL_STATIC_DRAW);
    constexpr auto stride = static_cast<GLsizei>(sizeof(MeshVertex));
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(MeshVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(MeshVertex, normal)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(MeshVertex, uv)));

    glGenBuffers(1, &indices_);
    // The element buffer binding is stored in the vertex array, so this has to happen while vao_
    // is bound.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indices_);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(geometry.indices.size() * sizeof(std::uint32_t)),
                 geometry.indices.data(), GL_STATIC_DRAW);

    glGenBuffers(1, &instances_);
    glBindBuffer(GL_ARRAY_BUFFER, instances_);
    // A matrix attribute takes four consecutive locations, one column each: column 2 is location 5
    // at byte offset 32. The buffer has no storage yet; the pointers keep naming it when
    // DrawInstanced allocates some.
    for (GLuint column = 0; column < 4; ++column) {
        const GLuint location = 3 + column;
        glEnableVertexAttribArray(location);
        glVertexAttribPointer(location, 4, GL_FLOAT, GL_FALSE, sizeof(Matrix4x4),
                              reinterpret_cast<void*>(sizeof(Vector4) * column));
        glVertexAttribDivisor(location, 1);
    }
    glBindVertexArray(0);
}

GpuMesh::~GpuMesh() {
    glDeleteBuffers(1, &instances_);
    glDeleteBuffers(1, &indices_);
    glDeleteBuffers(1, &vertices_);
    glDeleteVertexArrays(1, &vao_);
}

void GpuMesh::DrawInstanced(const std::vector<Matrix4x4>& models) {
    if (models.empty() || indexCount_ == 0) return;
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, instances_);
    const std::size_t bytes = models.size() * sizeof(Matrix4x4);
    // Growth at least doubles, so slowly rising counts seldom reallocate: from 10, a request for
    // 12 makes room for 20, one for 50 makes room for 50.
    if (models.size() > instanceCapacity_) {
        instanceCapacity_ = std::max<std::size_t>(models.size(), instanceCapacity_ * 2);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instanceCapacity_ * sizeof(Matrix4x4)), nullptr, GL_STREAM_DRAW);
    }
    glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), models.data());
    glDrawElementsInstanced(GL_TRIANGLES, indexCount_, GL_UNSIGNED_INT, nullptr, static_cast<GLsizei>(models.size()));
    glBindVertexArray(0);
}

}  // namespace engine::frontend
