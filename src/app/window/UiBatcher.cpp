/*
 * Queues quads as plain triangle vertices and sends them to OpenGL with one buffer upload per
 * flush. Quad appends to vertices_ and keeps runs_ in step, so the runs cover the vertices in
 * queue order without gaps; Flush uploads, draws run by run and empties both. A current GL context
 * is needed from construction to destruction.
 */
#include "app/window/UiBatcher.h"

#include <algorithm>

#include "app/window/ShaderSources.h"

namespace engine::frontend {

UiBatcher::UiBatcher() : program_("ui", ShaderSources::kUiVertex, ShaderSources::kUiFragment) {
    glGenVertexArrays(1, &vao_);
    glBindVertexArray(vao_);
    glGenBuffers(1, &buffer_);
    glBindBuffer(GL_ARRAY_BUFFER, buffer_);
    constexpr auto stride = static_cast<GLsizei>(sizeof(Vertex));
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, uv)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, color)));
    glBindVertexArray(0);
    program_.Use();
    program_.Set("uMainTex", 0);
}

UiBatcher::~UiBatcher() {
    glDeleteBuffers(1, &buffer_);
    glDeleteVertexArrays(1, &vao_);
}

void UiBatcher::Quad(GLuint texture, const Vector3 (&c)[4], const Vector2 (&uv)[4], Color color) {
    if (color.a <= 0.0f) return;
    const Vector4 col{color.r, color.g, color.b, color.a};
    // Only the last run can grow, which keeps the drawing order that blending relies on: textures
    // A, A, B, A give runs of 12, 6 and 6 vertices starting at 0, 12 and 18.
    if (runs_.empty() || runs_.back().texture != texture) {
        runs_.push_back({texture, static_cast<GLsizei>(vertices_.size()), 0});
    }
    // Two triangles: 0-1-2 and 0-2-3.
    for (int i : {0, 1, 2, 0, 2, 3}) vertices_.push_back({c[i], uv[i], col});
    runs_.back().count += 6;
}

void UiBatcher::Flush(const Matrix4x4& matrix) {
    if (vertices_.empty()) {
        runs_.clear();
        return;
    }
    program_.Use();
    program_.Set("uMatrix", matrix);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, buffer_);
    // capacity_ counts vertices, not bytes, and at least doubles on growth: 600 held and 606
    // needed gives 1200. The buffer is never shrunk.
    if (vertices_.size() > capacity_) {
        capacity_ = std::max(vertices_.size(), capacity_ * 2);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(capacity_ * sizeof(Vertex)), nullptr, GL_STREAM_DRAW);
    }
    glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(vertices_.size() * sizeof(Vertex)), vertices_.data());
    glActiveTexture(GL_TEXTURE0);
    for (const Run& run : runs_) {
        glBindTexture(GL_TEXTURE_2D, run.texture);
        glDrawArrays(GL_TRIANGLES, run.first, run.count);
        ++drawCalls_;
    }
    glBindVertexArray(0);
    vertices_.clear();
    runs_.clear();
}

}  // namespace engine::frontend
