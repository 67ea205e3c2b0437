/*
 * Holds one static record per primitive shape, built on first use and handed out by reference, so
 * a renderer can keep its address.
 */
#include "platform/render/Mesh.h"

namespace engine {

const Mesh& Mesh::Primitive(PrimitiveMesh primitive) {
    // Immutable records: safe to share between engines.
    static const Mesh kMeshes[] = {
        {"Cube", PrimitiveMesh::Box, Bounds{Vec3::zero, {0.5f, 0.5f, 0.5f}}},
        {"Plane", PrimitiveMesh::Plane, Bounds{Vec3::zero, {5.0f, 0.0f, 5.0f}}},
        {"Quad", PrimitiveMesh::Quad, Bounds{Vec3::zero, {0.5f, 0.5f, 0.0f}}},
        {"Cylinder", PrimitiveMesh::Cylinder, Bounds{Vec3::zero, {0.5f, 1.0f, 0.5f}}},
        {"Sphere", PrimitiveMesh::Sphere, Bounds{Vec3::zero, {0.5f, 0.5f, 0.5f}}},
        {"Capsule", PrimitiveMesh::Capsule, Bounds{Vec3::zero, {0.5f, 1.0f, 0.5f}}},
    };
    // The enum value is the array index, so the rows must stay in PrimitiveMesh order.
    return kMeshes[static_cast<int>(primitive)];
}

}  // namespace engine
