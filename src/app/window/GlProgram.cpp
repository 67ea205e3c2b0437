/*
 * Builds a GL program from two shader bodies and remembers where its uniforms are. The constructor
 * compiles both stages, links them and throws with the driver's log on failure, so a constructed
 * object holds a linked program. Later uniform lookups go through a cache. A GL context must be
 * current for construction, use and destruction.
 */
#include "app/window/GlProgram.h"

#include <stdexcept>
#include <vector>

namespace engine::frontend {

const char* GlProgram::VersionHeader() {
#ifdef BILLFOLD_GLES
    // ES gives fragment shaders no default float precision, so it is declared here for the bodies.
    return "#version 300 es\nprecision highp float;\nprecision highp int;\n";
#else
    return "#version 330 core\n";
#endif
}

GlProgram::GlProgram(std::string_view name, std::string_view vertexBody, std::string_view fragmentBody,
                     std::string_view defines)
    : name_(name), defines_(defines) {
    // Compile reads name_ and defines_, so both are set in the initialiser list before this call.
    const GLuint vertex = Compile(GL_VERTEX_SHADER, vertexBody);
    const GLuint fragment = Compile(GL_FRAGMENT_SHADER, fragmentBody);
    program_ = glCreateProgram();
    glAttachShader(program_, vertex);
    glAttachShader(program_, fragment);
    glLinkProgram(program_);
    // An attached shader is merely marked for deletion; GL frees it together with the program.
    glDeleteShader(vertex);
    glDeleteShader(fragment);
    GLint linked = GL_FALSE;
    glGetProgramiv(program_, GL_LINK_STATUS, &linked);
    if (linked != GL_TRUE) {
        GLint length = 0;
        glGetProgramiv(program_, GL_INFO_LOG_LENGTH, &length);
        // The extra byte keeps the text terminated even when the driver reports a log of length 0.
        std::vector<char> log(static_cast<std::size_t>(length) + 1, '\0');
        glGetProgramInfoLog(program_, length, nullptr, log.data());
        // The destructor does not run when a constructor throws, so the program is deleted here.
        glDeleteProgram(program_);
        throw std::runtime_error("shader program \"" + name_ + "\" does not link: " + log.data());
    }
}

GlProgram::~GlProgram() {
    if (program_ != 0) glDeleteProgram(program_);
}

GLuint GlProgram::Compile(GLenum stage, std::string_view body) {
    // GLSL wants the version line first, so the defines follow it.
    const std::string source = std::string(VersionHeader()) + defines_ + std::string(body);
    const GLuint shader = glCreateShader(stage);
    const char* text = source.c_str();
    glShaderSource(shader, 1, &text, nullptr);
    glCompileShader(shader);
    GLint compiled = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &compiled);
    if (compiled != GL_TRUE) {
        GLint length = 0;
        glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
        std::vector<char> log(static_cast<std::size_t>(length) + 1, '\0');
        glGetShaderInfoLog(shader, length, nullptr, log.data());
        glDeleteShader(shader);
        throw std::runtime_error("shader \"" + name_ + "\" (" + (stage == GL_VERTEX_SHADER ? "vertex" : "fragment") +
                                 ") does not compile: " + log.data());
    }
    return shader;
}

// A name the program does not use gives -1, which is cached too and which glUniform calls ignore.
GLint GlProgram::Uniform(const char* name) {
    auto it = uniforms_.find(std::string_view(name));
    if (it != uniforms_.end()) return it->second;
    const GLint location = glGetUniformLocation(program_, name);
    uniforms_.emplace(name, location);
    return location;
}

}  // namespace engine::frontend
