#pragma once

namespace engine::frontend {

// GLSL bodies of the front end's programs, written to the common ground of
// GLSL 3.30 core and GLSL ES 3.00 (GlProgram puts the version line first).
struct ShaderSources {
    // Lit (or unlit) meshes with fog, drawn instanced: one model matrix per
    // instance. Built with CUTOFF defined, the fragment discards what lies
    // above "_CutoffHeight" in the mesh's own space; only materials with that
    // property use that build, since a discard stops software rasterisers from
    // rejecting hidden fragments before shading them.
    static const char* const kMeshVertex;
    static const char* const kMeshFragment;
    // Camera-facing particle quads, one instance per particle.
    static const char* const kParticleVertex;
    static const char* const kParticleFragment;
    // UI quads (images, text), positions already in the matrix's space.
    static const char* const kUiVertex;
    static const char* const kUiFragment;
};

}  // namespace engine::frontend
