#pragma once
#include <cstddef>
#include <vector>

#include <epoxy/gl.h>

#include "app/window/PrimitiveGeometry.h"

namespace engine::frontend {

// A primitive's vertices on the GPU with a stream of per-instance model
// matrices (attributes 3..6), so any number of copies is one draw call.
class GpuMesh {
public:
    explicit GpuMesh(const PrimitiveGeometry& geometry);
    ~GpuMesh();
    GpuMesh(const GpuMesh&) = delete;
    GpuMesh& operator=(const GpuMesh&) = delete;

    // Uploads the matrices and draws them all.
    void DrawInstanced(const std::vector<Matrix4x4>& models);

private:
    GLuint vao_ = 0;
    GLuint vertices_ = 0;
    GLuint indices_ = 0;
    GLuint instances_ = 0;
    GLsizei indexCount_ = 0;
    std::size_t instanceCapacity_ = 0;
};

}  // namespace engine::frontend
