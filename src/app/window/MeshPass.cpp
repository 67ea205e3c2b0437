#include "app/window/MeshPass.h"

#include <algorithm>

#include "app/window/ShaderSources.h"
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

MeshPass::MeshPass()
    : program_("mesh", ShaderSources::kMeshVertex, ShaderSources::kMeshFragment),
      cutoffProgram_("mesh-cutoff", ShaderSources::kMeshVertex, ShaderSources::kMeshFragment, "#define CUTOFF\n") {
    for (int i = 0; i < 6; ++i) {
        meshes_[static_cast<std::size_t>(i)] =
            std::make_unique<GpuMesh>(PrimitiveGeometry::Build(static_cast<PrimitiveMesh>(i)));
    }
    for (GlProgram* p : {&program_, &cutoffProgram_}) {
        p->Use();
        p->Set("uMainTex", 0);
    }
}

void MeshPass::SetFrame(GlProgram& program) {
    program.Use();
    program.Set("uViewProjection", view_->viewProjection);
    lighting_->ApplyLight(program, system_->settings());
    SceneLighting::ApplyFog(program, system_->settings(), view_->eye);
}

void MeshPass::SetMaterial(const Material& material, TextureCache& textures) {
    GlProgram& program = material.HasProperty(kCutoffId) ? cutoffProgram_ : program_;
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

void MeshPass::Draw(const CameraView& view, RenderSystem& system, TextureCache& textures, const SceneLighting& lighting) {
    drawCalls_ = 0;
    instances_ = 0;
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
        const Matrix4x4& model = renderer->transform().localToWorldMatrix();
        const bool mirrored = glm::determinant(Matrix4x4(model)) < 0.0f;
        const int mesh = static_cast<int>(meshRenderer->mesh->primitive);
        if (IsTransparent(*material)) {
            const float distance = glm::length(Vector3(model[3]) - view.eye);
            transparent_.push_back({mesh, material, mirrored, distance, model});
            continue;
        }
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
        const float d = bounds.SqrDistance(view.eye);
        if (batch.models.empty() || d < batch.nearest) batch.nearest = d;
        batch.models.push_back(model);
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
        glDepthMask(GL_FALSE);
        const Material* current = nullptr;
        for (std::size_t i = 0; i < transparent_.size();) {
            // Neighbours in depth order with the same look still share a draw.
            const Transparent& t = transparent_[i];
            single_.clear();
            std::size_t j = i;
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
        glDepthMask(GL_TRUE);
        glDisable(GL_BLEND);
    }
    glFrontFace(GL_CCW);
}

}  // namespace engine::frontend
