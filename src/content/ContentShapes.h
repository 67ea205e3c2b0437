#pragma once

#include <string_view>

#include "platform/Prelude.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"

// Building blocks of the prefab recipes: coloured primitive shapes with
// materials shared by name for the life of the engine.
namespace content {

// The shared material called `name`, made with `color` the first time it is asked for.
engine::Material* ColorMaterial(std::string_view name, Color color, std::string_view shader = "Standard");

// A child object drawing `mesh` with `material`, placed in its parent's space.
GameObject* Shape(std::string_view name, engine::PrimitiveMesh mesh, engine::Material* material,
                  Vector3 localPosition, Vector3 localScale, Transform* parent);

}  // namespace content
