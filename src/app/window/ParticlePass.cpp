/*
 * Collects the visible particles of all active systems into one array per frame and draws them as
 * instanced quads. The constructor fixes the vertex layout once: slot 0 is the quad corner, slots
 * 1 and 2 advance per particle through Instance. Draw refills data_, grows the GL buffer if needed
 * and uploads before drawing. The GL context must be current for all of it, destructor included.
 */
#include "app/window/ParticlePass.h"

#include <algorithm>

#include "app/window/SceneLighting.h"
#include "app/window/ShaderSources.h"
#include "platform/core/GameObject.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/RenderSystem.h"

namespace engine::frontend {

ParticlePass::ParticlePass() : program_("particles", ShaderSources::kParticleVertex, ShaderSources::kParticleFragment) {
    static constexpr float kCorners[] = {-0.5f, -0.5f, 0.5f, -0.5f, 0.5f, 0.5f, -0.5f, -0.5f, 0.5f, 0.5f, -0.5f, 0.5f};
    glGenVertexArrays(1, &vao_);
    // The vertex array records the attribute setup below, including the buffer bound at each
    // glVertexAttribPointer call, so each bind must precede its pointer.
    glBindVertexArray(vao_);
    glGenBuffers(1, &corners_);
    glBindBuffer(GL_ARRAY_BUFFER, corners_);
    glBufferData(GL_ARRAY_BUFFER, sizeof(kCorners), kCorners, GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 2 * sizeof(float), nullptr);
    glGenBuffers(1, &instances_);
    glBindBuffer(GL_ARRAY_BUFFER, instances_);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, sizeof(Instance), reinterpret_cast<void*>(offsetof(Instance, centerSize)));
    glVertexAttribDivisor(1, 1);
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, sizeof(Instance), reinterpret_cast<void*>(offsetof(Instance, color)));
    glVertexAttribDivisor(2, 1);
    glBindVertexArray(0);
    program_.Use();
    program_.Set("uMainTex", 0);
}

ParticlePass::~ParticlePass() {
    glDeleteBuffers(1, &instances_);
    glDeleteBuffers(1, &corners_);
    glDeleteVertexArrays(1, &vao_);
}

void ParticlePass::Draw(const CameraView& view, RenderSystem& system, TextureCache& textures) {
    data_.clear();
    for (ParticleSystem* ps : system.particleSystems()) {
        if (!ps->isActiveAndEnabled() || ps->particleCount() == 0) continue;
        const int layer = ps->gameObject().layer();
        if ((view.culling.mask & (1u << static_cast<unsigned>(layer))) == 0) continue;
        for (const ParticleSystem::Particle& p : ps->particles()) {
            const Vector3 world = ps->WorldPosition(p);
            // The centre test comes first; the box test then keeps a particle whose centre is
            // outside the view while its quad may still reach in.
            if (!view.culling.frustum.Contains(world) &&
                !view.culling.frustum.Intersects(Bounds{world, Vector3(p.size * 0.5f)})) {
                continue;
            }
            data_.push_back({Vector4(world, p.size), Vector4{p.color.r, p.color.g, p.color.b, p.color.a}});
        }
    }
    // Set before the early return, so a frame without visible particles reports 0.
    drawn_ = static_cast<int>(data_.size());
    if (data_.empty()) return;

    program_.Use();
    program_.Set("uViewProjection", view.viewProjection);
    program_.Set("uCameraRight", view.right);
    program_.Set("uCameraUp", view.up);
    SceneLighting::ApplyFog(program_, system.settings(), view.eye);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, textures.Pattern("softdot"));
    glEnable(GL_DEPTH_TEST);
    // Particles are hidden by the scene but write no depth, or the faint rim of one would cut out
    // those behind it. Depth writes must come back on afterwards, since glClear obeys this mask
    // too.
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    // Alpha has its own source factor of one: 0.5 over an opaque 1 gives 0.5 + 0.5 = 1, so the
    // target stays opaque.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, instances_);
    if (data_.size() > capacity_) {
        // Counted in instances and at least doubled, so slow growth rarely reallocates: from 100,
        // a need of 120 gives 200 and a need of 500 gives 500.
        capacity_ = std::max(data_.size(), capacity_ * 2);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(capacity_ * sizeof(Instance)), nullptr, GL_STREAM_DRAW);
    }
    glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(data_.size() * sizeof(Instance)), data_.data());
    glDrawArraysInstanced(GL_TRIANGLES, 0, 6, static_cast<GLsizei>(data_.size()));
    glBindVertexArray(0);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
}

}  // namespace engine::frontend
