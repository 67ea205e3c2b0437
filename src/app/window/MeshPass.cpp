/*
 * Turns the visible mesh renderers into few instanced draws in two stages. Draw first walks the
 * renderers without touching GL: LookOf and BindingOf decide whether each is drawn as it is,
 * recoloured, replaced by a figure's parts or skipped, and Add files the result as an opaque batch
 * or a transparent entry. It then sorts both lists and issues them through SetMaterial and
 * DrawBatch. The looks and bindings persist between frames, while batches and entries are rebuilt
 * on each Draw, with their memory reused.
 */
#include "app/window/MeshPass.h"

#include <algorithm>

#include <charconv>

#include "app/window/ShaderSources.h"
#include "platform/animator/Animator.h"
#include "run/characters/PlayerCharacterScript.h"
#include "run/gates/DoorScript.h"
#include "platform/core/GameObject.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/Shader.h"

namespace engine::frontend {

namespace {

constexpr int kTilingId = Shader::PropertyToID("_Tiling");
constexpr int kCutoffId = Shader::PropertyToID("_CutoffHeight");

bool IsUnlit(const Material& material) {
    const std::string& shader = material.shader();
    return shader.find("Unlit") != std::string::npos || shader.starts_with("UI/") || shader.starts_with("Sprites/");
}

bool IsTransparent(const Material& material) {
    return material.renderQueue() >= 3000 || material.color().a < 0.999f;
}

}  // namespace

// Both programs share the same sources; the second is built with CUTOFF defined, and SetMaterial
// chooses between them.
MeshPass::MeshPass()
    : program_("mesh", ShaderSources::kMeshVertex, ShaderSources::kMeshFragment),
      cutoffProgram_("mesh-cutoff", ShaderSources::kMeshVertex, ShaderSources::kMeshFragment, "#define CUTOFF\n") {
    for (int i = 0; i < 6; ++i) {
        // The array index is the PrimitiveMesh value itself, which lets the mesh numbers given to
        // Add and DrawBatch index meshes_ directly.
        meshes_[static_cast<std::size_t>(i)] =
            std::make_unique<GpuMesh>(PrimitiveGeometry::Build(static_cast<PrimitiveMesh>(i)));
    }
    // The alpha of 0.45 is what sends these panels to the transparent list, since IsTransparent
    // accepts any alpha below 0.999 whatever the queue.
    const auto glass = [](Color color) {
        auto material = std::make_unique<Material>("GateGlass", "Transparent");
        material->SetColor(color);
        return material;
    };
    gatePositive_ = glass({0.25f, 0.85f, 0.35f, 0.45f});
    gateNegative_ = glass({1.0f, 0.25f, 0.25f, 0.45f});
    gateSpecial_ = glass({1.0f, 0.80f, 0.20f, 0.45f});
    // A sampler uniform keeps its value in the program, so setting it once is enough. Unit 0
    // matches the unit SetMaterial binds textures to.
    for (GlProgram* p : {&program_, &cutoffProgram_}) {
        p->Use();
        p->Set("uMainTex", 0);
    }
}

// Uploads what stays the same for a whole Draw. It reads view_, lighting_ and system_, so Draw has
// to set those before the first SetMaterial.
void MeshPass::SetFrame(GlProgram& program) {
    program.Use();
    program.Set("uViewProjection", view_->viewProjection);
    lighting_->ApplyLight(program, system_->settings());
    SceneLighting::ApplyFog(program, system_->settings(), view_->eye);
}

void MeshPass::SetMaterial(const Material& material, TextureCache& textures) {
    GlProgram& program = material.HasProperty(kCutoffId) ? cutoffProgram_ : program_;
    // Frame uniforms belong to a program, so they are sent again on each switch. Draw resets
    // current_ to null, which makes the first material of a frame upload the new view.
    if (&program != current_) {
        current_ = &program;
        SetFrame(program);
    }
    const Color c = material.color();
    program.Set("uColor", Vector4{c.r, c.g, c.b, c.a});
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, textures.Resolve(material.mainTexture()));
    Vector2 scale = material.mainTextureScale();
    // The track's "_Tiling" repeats its texture over the level's length.
    if (material.HasProperty(kTilingId)) {
        // Multiplies the material's own scale rather than replacing it: a scale of (1, 2) with a
        // tiling of (1, 10) repeats the texture 20 times along v.
        const Vector4 tiling = material.GetVector(kTilingId);
        scale *= Vector2{tiling.x, tiling.y};
    }
    const Vector2 offset = material.mainTextureOffset();
    program.Set("uTexST", Vector4{scale.x, scale.y, offset.x, offset.y});
    if (&program == &cutoffProgram_) program.Set("uCutoffHeight", material.GetFloat(kCutoffId));
    program.Set("uLit", IsUnlit(material) ? 0 : 1);
}

void MeshPass::DrawBatch(int mesh, bool mirrored, const std::vector<Matrix4x4>& models) {
    // The view mirrors z (the world is +x right, +z ahead), so outward faces
    // turn clockwise on screen; a mirrored model turns them back.
    glFrontFace(mirrored ? GL_CCW : GL_CW);
    meshes_[static_cast<std::size_t>(mesh)]->DrawInstanced(models);
    ++drawCalls_;
    instances_ += static_cast<int>(models.size());
}

// Looks are cached by material slot, and the stored pointer is compared as well, so a different
// material found in the same slot is classified afresh. The name is read only at that moment;
// renaming a material later does not change its look.
MeshPass::Look MeshPass::LookOf(const Material& material, int& skin) {
    const std::size_t slot = material.slotIndex();
    if (slot >= looks_.size()) looks_.resize(slot + 1);
    MaterialLook& entry = looks_[slot];
    if (entry.material != &material || entry.look == Look::Unknown) {
        // Once per material: the couple's skins are named "CoupleSkin1".."CoupleSkin6"; the
        // walker's head tone goes with the figure that replaces its body.
        entry.material = &material;
        entry.look = Look::Plain;
        const std::string& name = material.name();
        constexpr std::string_view kSkin = "CoupleSkin";
        if (name.starts_with(kSkin)) {
            int number = 0;
            const auto [end, error] = std::from_chars(name.data() + kSkin.size(), name.data() + name.size(), number);
            // The number has to fill the rest of the name and be at least 1: "CoupleSkin3" gives
            // skin 2, while "CoupleSkin", "CoupleSkin0" and "CoupleSkin3b" stay Plain.
            if (error == std::errc() && end == name.data() + name.size() && number >= 1) {
                entry.look = Look::Figure;
                entry.skin = number - 1;
            }
        } else if (name == "WalkerSkinTone") {
            entry.look = Look::Hidden;
        } else if (name == "GatePositive" || name == "GateNegative" || name == "GateSpecial") {
            entry.look = Look::Gate;
        }
    }
    skin = entry.skin;
    return entry.look;
}

// The special flags are tested first, so they win over the door's type. An Add door with value 0
// still counts as giving; with -5 it takes.
const Material* MeshPass::GateMaterial(const DoorScript& door) const {
    if (door.goldDoor || door.shieldDoor || door.lotteryDoor) return gateSpecial_.get();
    const bool gives = (door.doorType == DoorType::Add && door.value >= 0) || door.doorType == DoorType::Multiply;
    return gives ? gatePositive_.get() : gateNegative_.get();
}

// The hierarchy is examined once and the answer kept by renderer slot, with a pointer check in
// case the slot now holds another renderer. Moving the model to another parent or renaming it
// afterwards is not noticed. A binding with neither feet, door nor hidden set means the renderer
// is drawn as an ordinary mesh.
const MeshPass::FigureBinding& MeshPass::BindingOf(const MeshRenderer& renderer, Look look) {
    auto [it, inserted] = bindings_.try_emplace(renderer.slotIndex());
    FigureBinding& b = it->second;
    if (!inserted && b.renderer == &renderer) return b;
    // First sight of this model (once per renderer): where it stands and who poses it.
    b = FigureBinding{};
    b.renderer = &renderer;
    const GameObject& go = renderer.gameObject();
    Transform* parent = renderer.transform().parent();
    if (look == Look::Gate) {
        if (parent != nullptr) b.door = parent->gameObject().GetComponent<DoorScript>();
        return b;
    }
    const std::string& name = go.name();
    if (renderer.mesh->primitive == PrimitiveMesh::Capsule && name.starts_with("Skin") && parent != nullptr) {
        // The runner: one capsule per skin on the character, whose root has the animator.
        b.feet = parent;
        b.height = renderer.transform().localScale().y;
        b.animator = parent->gameObject().GetComponent<Animator>();
        const auto* character = parent->gameObject().GetComponent<PlayerCharacterScript>();
        b.woman = character != nullptr && character->playerChar == PlayerChar::Left;
        // The sign depends on the side of the parent's origin the character stands on: +1 at
        // negative local x, -1 otherwise. It is fixed at first sight, not followed as the
        // character moves.
        b.inner = parent->localPosition().x < 0.0f ? 1.0f : -1.0f;
    } else if (parent != nullptr && parent->gameObject().name().starts_with("Skin") && parent->parent() != nullptr) {
        // The walker's models: a body, a head and hair under a skin holder, the animator above it.
        Transform* holder = parent->parent();
        // One figure stands in for the whole model, so just the body emits it; drawing the other
        // parts too would show them twice.
        if (name != "Body") {
            b.hidden = true;
            return b;
        }
        b.feet = parent;
        b.height = renderer.transform().localScale().y;
        b.animator = holder->gameObject().GetComponent<Animator>();
        b.woman = holder->gameObject().name() == "Woman";
        b.inner = holder->localPosition().x < 0.0f ? 1.0f : -1.0f;
    } else if (name == "Head" || name == "Hair") {
        b.hidden = true;
    }
    return b;
}

void MeshPass::Add(int mesh, const Material* material, const Matrix4x4& model, float sqrDistance, Vector3 eye) {
    // A negative determinant means the transform flips an odd number of axes, which reverses the
    // triangle winding. DrawBatch needs to know, or culling would remove the wrong faces.
    const bool mirrored = glm::determinant(Matrix4x4(model)) < 0.0f;
    if (IsTransparent(*material)) {
        // Transparent entries are ordered by the distance to the model's origin, not by the bounds
        // distance that ranks opaque batches.
        const float distance = glm::length(Vector3(model[3]) - eye);
        transparent_.push_back({mesh, material, mirrored, distance, model});
        return;
    }
    // Packs the group into one number: slot 5, mesh 2, mirrored gives 1280 + 4 + 1 = 1285. Mesh
    // values 0 to 5 stay below bit 8, so they cannot run into the slot.
    const std::uint64_t key = (std::uint64_t(material->slotIndex()) << 8) | (std::uint64_t(mesh) << 1) | (mirrored ? 1u : 0u);
    auto [it, inserted] = batchIndex_.try_emplace(key, 0);
    if (inserted) {
        // Reuse a cleared batch (and its capacity) before making a new one.
        std::size_t slot = batchIndex_.size() - 1;
        if (slot >= batches_.size()) batches_.emplace_back();
        it->second = slot;
        Batch& b = batches_[slot];
        b.mesh = mesh;
        b.material = material;
        b.mirrored = mirrored;
    }
    Batch& batch = batches_[it->second];
    // Draw clears the models but not nearest, so the first model has to overwrite the value left
    // from an earlier frame.
    if (batch.models.empty() || sqrDistance < batch.nearest) batch.nearest = sqrDistance;
    batch.models.push_back(model);
}

void MeshPass::Draw(const CameraView& view, RenderSystem& system, TextureCache& textures, const SceneLighting& lighting) {
    drawCalls_ = 0;
    instances_ = 0;
    // Clearing keeps each vector's capacity. Batches stay in the list even when this frame uses
    // fewer of them, so the live ones are the first batchIndex_.size().
    for (Batch& b : batches_) b.models.clear();
    batchIndex_.clear();
    transparent_.clear();

    const Material& fallback = system.defaultMaterial();
    for (Renderer* renderer : system.renderers()) {
        auto* meshRenderer = dynamic_cast<MeshRenderer*>(renderer);
        if (meshRenderer == nullptr || meshRenderer->mesh == nullptr) continue;
        const int layer = renderer->gameObject().layer();
        const Bounds bounds = renderer->bounds();
        if (!view.culling.Sees(bounds, layer)) continue;
        const Material* material = renderer->sharedMaterial();
        if (material == nullptr) material = &fallback;
        const float d = bounds.SqrDistance(view.eye);
        int skin = 0;
        const Look look = LookOf(*material, skin);
        if (look == Look::Gate) {
            const FigureBinding& gate = BindingOf(*meshRenderer, look);
            // The door is asked on every frame, so the panel's colour follows changes to its
            // values. Without a door the panel keeps its own material.
            if (const DoorScript* door = gate.door.Get()) material = GateMaterial(*door);
        } else if (look != Look::Plain) {
            const FigureBinding& figure = BindingOf(*meshRenderer, look);
            if (figure.hidden) continue;
            // Without feet no figure can be placed, and the renderer falls through to the plain
            // Add below.
            if (figure.feet != nullptr) {
                const FigurePose pose =
                    figure.animator != nullptr ? CharacterFigures::PoseOf(*figure.animator) : FigurePose{};
                // The figure is placed by its parent's transform and scaled evenly by the height
                // taken from the replaced model. That model's own offset and rotation play no
                // part.
                const Matrix4x4 feet = figure.feet->localToWorldMatrix() * glm::scale(Matrix4x4(1.0f), Vector3(figure.height));
                parts_.clear();
                figures_.Emit(skin, figure.woman, figure.inner, pose, feet, parts_);
                for (const CharacterFigures::Part& part : parts_) {
                    // A part without a material of its own takes the renderer's, which carries the
                    // skin. All parts share the distance of the model's bounds.
                    Add(static_cast<int>(part.mesh), part.material != nullptr ? part.material : material, part.model, d,
                        view.eye);
                }
                continue;
            }
        }
        Add(static_cast<int>(meshRenderer->mesh->primitive), material, renderer->transform().localToWorldMatrix(), d,
            view.eye);
    }

    view_ = &view;
    lighting_ = &lighting;
    system_ = &system;
    current_ = nullptr;
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
    // Near groups first, so the depth test turns away what they hide before it is shaded.
    order_.resize(batchIndex_.size());
    for (std::size_t i = 0; i < order_.size(); ++i) order_[i] = i;
    std::stable_sort(order_.begin(), order_.end(),
                     [&](std::size_t a, std::size_t b) { return batches_[a].nearest < batches_[b].nearest; });
    for (std::size_t i : order_) {
        const Batch& b = batches_[i];
        SetMaterial(*b.material, textures);
        DrawBatch(b.mesh, b.mirrored, b.models);
    }

    if (!transparent_.empty()) {
        std::stable_sort(transparent_.begin(), transparent_.end(),
                         [](const Transparent& a, const Transparent& b) { return a.distance > b.distance; });
        glEnable(GL_BLEND);
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        // Transparent surfaces are still tested against the opaque depth but do not write their
        // own, so one pane cannot cut out another drawn after it.
        glDepthMask(GL_FALSE);
        const Material* current = nullptr;
        for (std::size_t i = 0; i < transparent_.size();) {
            // Neighbours in depth order with the same look still share a draw.
            const Transparent& t = transparent_[i];
            single_.clear();
            std::size_t j = i;
            // Only an unbroken run is merged: materials A, A, B, A make three draws, because
            // pulling the last A forward would break the far-to-near order.
            while (j < transparent_.size() && transparent_[j].material == t.material && transparent_[j].mesh == t.mesh &&
                   transparent_[j].mirrored == t.mirrored) {
                single_.push_back(transparent_[j].model);
                ++j;
            }
            if (t.material != current) {
                SetMaterial(*t.material, textures);
                current = t.material;
            }
            DrawBatch(t.mesh, t.mirrored, single_);
            i = j;
        }
        // A depth clear obeys this mask, so leaving it off would keep a later clear from working.
        glDepthMask(GL_TRUE);
        glDisable(GL_BLEND);
    }
    // Counter-clockwise is GL's default; DrawBatch changes it for each batch, and later drawing
    // should not inherit the last choice.
    glFrontFace(GL_CCW);
}

}  // namespace engine::frontend
