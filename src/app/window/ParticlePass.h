#pragma once
#include <vector>

#include "app/window/CameraView.h"
#include "app/window/GlProgram.h"
#include "app/window/TextureCache.h"

namespace engine {
class RenderSystem;
}

namespace engine::frontend {

// Draws every live particle the camera may see as a soft camera-facing quad,
// all systems in one instanced draw, blended over the scene.
class ParticlePass {
public:
    ParticlePass();
    ~ParticlePass();
    ParticlePass(const ParticlePass&) = delete;
    ParticlePass& operator=(const ParticlePass&) = delete;

    void Draw(const CameraView& view, RenderSystem& system, TextureCache& textures);
    int particlesDrawn() const { return drawn_; }

private:
    struct Instance {
        Vector4 centerSize;
        Vector4 color;
    };
    GlProgram program_;
    GLuint vao_ = 0;
    GLuint corners_ = 0;
    GLuint instances_ = 0;
    std::size_t capacity_ = 0;
    std::vector<Instance> data_;
    int drawn_ = 0;
};

}  // namespace engine::frontend
