#pragma once
#include <string>
#include <string_view>
#include <functional>
#include <unordered_map>

#include <epoxy/gl.h>

#include "platform/core/Math.h"

namespace engine::frontend {

// A linked GLSL program and its uniform locations. The sources are shader
// bodies; the version line (desktop 3.3 core or ES 3.0) is put in front here.
class GlProgram {
public:
    // `defines` goes after the version line of both stages ("#define X\n").
    GlProgram(std::string_view name, std::string_view vertexBody, std::string_view fragmentBody,
              std::string_view defines = {});
    ~GlProgram();
    GlProgram(const GlProgram&) = delete;
    GlProgram& operator=(const GlProgram&) = delete;

    void Use() const { glUseProgram(program_); }
    GLint Uniform(const char* name);

    void Set(const char* name, int value) { glUniform1i(Uniform(name), value); }
    void Set(const char* name, float value) { glUniform1f(Uniform(name), value); }
    void Set(const char* name, Vector2 v) { glUniform2f(Uniform(name), v.x, v.y); }
    void Set(const char* name, Vector3 v) { glUniform3f(Uniform(name), v.x, v.y, v.z); }
    void Set(const char* name, Vector4 v) { glUniform4f(Uniform(name), v.x, v.y, v.z, v.w); }
    void Set(const char* name, const Matrix4x4& m) { glUniformMatrix4fv(Uniform(name), 1, GL_FALSE, &m[0][0]); }

    static const char* VersionHeader();

private:
    GLuint Compile(GLenum stage, std::string_view body);

    std::string name_;
    std::string defines_;
    GLuint program_ = 0;
    // Looked up by const char* without building a string every frame.
    struct NameHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };
    std::unordered_map<std::string, GLint, NameHash, std::equal_to<>> uniforms_;
};

}  // namespace engine::frontend
