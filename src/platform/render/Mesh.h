#pragma once
#include <string>

#include "platform/core/Math.h"

namespace engine {

// The shapes the front end knows how to draw without authored geometry.
enum class PrimitiveMesh { Box, Plane, Quad, Cylinder, Sphere, Capsule };

// What a renderer draws: one of the primitives (authored meshes would carry
// their own vertex data later). Local bounds drive culling and framing.
class Mesh {
public:
    Mesh() = default;
    Mesh(std::string name, PrimitiveMesh primitive, Bounds bounds)
        : name(std::move(name)), primitive(primitive), bounds(bounds) {}

    // The shared record of a primitive, sized as the usual unit shapes: a 1 unit
    // box and sphere, a 10 x 10 plane, a 1 x 1 quad facing -z, a cylinder and a
    // capsule 2 units tall and 1 unit across.
    static const Mesh& Primitive(PrimitiveMesh primitive);

    std::string name;
    PrimitiveMesh primitive = PrimitiveMesh::Box;
    Bounds bounds;
};

}  // namespace engine
