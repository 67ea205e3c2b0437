#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "app/window/CameraView.h"
#include "app/window/CharacterFigures.h"
#include "app/window/GlProgram.h"
#include "app/window/GpuMesh.h"
#include "app/window/SceneLighting.h"
#include "app/window/TextureCache.h"
#include "platform/render/Material.h"

namespace engine {
class Animator;
class Material;
class MeshRenderer;
class Renderer;
class RenderSystem;
}  // namespace engine
class DoorScript;

namespace engine::frontend {

// Draws the mesh renderers one camera sees: culled by frustum, culling mask
// and per-layer distance, then grouped by (mesh, material) so every group of
// identical objects is one instanced draw. Transparent materials (render
// queue 3000 and up, or a see-through colour) follow, far to near.
// The couple's skin models (materials "CoupleSkinN") are drawn as posed
// figures (CharacterFigures) instead of their capsules; a gate's glass panel
// takes its colour from what its DoorScript does (a level may override it).
class MeshPass {
public:
    MeshPass();

    void Draw(const CameraView& view, RenderSystem& system, TextureCache& textures, const SceneLighting& lighting);

    // Of the last Draw, for the stats overlay.
    int drawCalls() const { return drawCalls_; }
    int instancesDrawn() const { return instances_; }

private:
    // What a material asks of the pass, worked out once per material.
    enum class Look : std::uint8_t { Unknown, Plain, Figure, Hidden, Gate };
    struct MaterialLook {
        const Material* material = nullptr;
        Look look = Look::Unknown;
        int skin = 0;
    };
    // A figure drawn for one skin model: whose animator poses it and where its feet are.
    struct FigureBinding {
        const Renderer* renderer = nullptr;
        Ref<Transform> feet;
        Ref<Animator> animator;
        bool woman = false;
        float inner = 1.0f;
        float height = 1.0f;
        bool hidden = false;  // a part of a model the figure already draws (a walker's head or hair)
        Ref<DoorScript> door;  // a gate's panel: coloured by what the gate does now
    };
    Look LookOf(const Material& material, int& skin);
    const FigureBinding& BindingOf(const MeshRenderer& renderer, Look look);
    // Green for gates that add or multiply, red for those that take, yellow for the special kinds.
    const Material* GateMaterial(const DoorScript& door) const;
    void Add(int mesh, const Material* material, const Matrix4x4& model, float sqrDistance, Vector3 eye);
    struct Batch {
        int mesh = 0;
        const Material* material = nullptr;
        bool mirrored = false;
        float nearest = 0.0f;  // squared distance of its nearest object
        std::vector<Matrix4x4> models;
    };
    struct Transparent {
        int mesh;
        const Material* material;
        bool mirrored;
        float distance;
        Matrix4x4 model;
    };
    // Picks the program for the material (with or without the cut-off) and sets its uniforms.
    void SetMaterial(const Material& material, TextureCache& textures);
    void SetFrame(GlProgram& program);
    void DrawBatch(int mesh, bool mirrored, const std::vector<Matrix4x4>& models);

    GlProgram program_;
    GlProgram cutoffProgram_;
    GlProgram* current_ = nullptr;
    const CameraView* view_ = nullptr;
    const SceneLighting* lighting_ = nullptr;
    RenderSystem* system_ = nullptr;
    std::array<std::unique_ptr<GpuMesh>, 6> meshes_;
    std::vector<Batch> batches_;
    std::unordered_map<std::uint64_t, std::size_t> batchIndex_;
    std::vector<Transparent> transparent_;
    std::vector<Matrix4x4> single_;
    std::vector<std::size_t> order_;
    CharacterFigures figures_;
    std::vector<MaterialLook> looks_;  // by material slot
    std::unordered_map<std::uint32_t, FigureBinding> bindings_;  // by renderer slot
    std::vector<CharacterFigures::Part> parts_;
    std::unique_ptr<Material> gatePositive_;
    std::unique_ptr<Material> gateNegative_;
    std::unique_ptr<Material> gateSpecial_;
    int drawCalls_ = 0;
    int instances_ = 0;
};

}  // namespace engine::frontend
