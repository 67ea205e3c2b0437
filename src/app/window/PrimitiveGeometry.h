#pragma once
#include <cstdint>
#include <vector>

#include "platform/core/Math.h"
#include "platform/render/Mesh.h"

namespace engine::frontend {

struct MeshVertex {
    Vector3 position;
    Vector3 normal;
    Vector2 uv;
};

// Vertex data of the primitive shapes at the sizes Mesh::Primitive records:
// a unit box and sphere, a 10 x 10 plane facing +y, a unit quad facing -z,
// a cylinder and a capsule 2 tall and 1 across. Triangles wind
// counter-clockwise about their outward normal in the right-handed maths of
// glm; texture coordinates read upright to a viewer outside the face.
struct PrimitiveGeometry {
    std::vector<MeshVertex> vertices;
    std::vector<std::uint32_t> indices;

    static PrimitiveGeometry Build(PrimitiveMesh primitive);
};

}  // namespace engine::frontend
