#pragma once
#include "platform/render/Mesh.h"
#include "platform/render/Renderer.h"

namespace engine {

// Draws a mesh (one of the primitives for now) with the renderer's material.
class MeshRenderer : public Renderer {
public:
    MeshRenderer() = default;

    // Null draws nothing and has empty bounds at the object's position.
    const Mesh* mesh = nullptr;

    void SetPrimitive(PrimitiveMesh primitive) { mesh = &Mesh::Primitive(primitive); }
    Bounds localBounds() const override { return mesh != nullptr ? mesh->bounds : Bounds{}; }
};

}  // namespace engine
