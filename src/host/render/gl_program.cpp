/*
 * Compiles a vertex and a fragment shader, links them and keeps the program. Each stage joins the
 * version line for the current context to the caller's body, and a failed compile or link puts
 * GL's log into the error text. The new program replaces the old one only after it has linked, so
 * a failed rebuild leaves the earlier program usable.
 */
#include "host/render/gl_program.hpp"

#include <vector>

namespace host::render {

namespace {

// GLSL wants the version directive ahead of any other code, so the line goes first and the bodies
// must not carry one of their own.
const char* versionLine() {
    // highp: with mediump the ES output differs from desktop.
    return epoxy_is_desktop_gl() ? "#version 330 core\n"
                                 : "#version 300 es\nprecision highp float;\n";
}

std::string shaderLog(GLuint shader) {
    GLint length = 0;
    glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
    // At least one zeroed byte is allocated, so an empty log still reads as a terminated string.
    std::vector<char> log(static_cast<size_t>(length > 0 ? length : 1), '\0');
    glGetShaderInfoLog(shader, static_cast<GLsizei>(log.size()), nullptr, log.data());
    return log.data();
}

std::string programLog(GLuint program) {
    GLint length = 0;
    glGetProgramiv(program, GL_INFO_LOG_LENGTH, &length);
    std::vector<char> log(static_cast<size_t>(length > 0 ? length : 1), '\0');
    glGetProgramInfoLog(program, static_cast<GLsizei>(log.size()), nullptr, log.data());
    return log.data();
}

GLuint compile(GLenum stage, const char* body, std::string_view name, std::string& error) {
    const GLuint shader = glCreateShader(stage);
    const char* parts[] = {versionLine(), body};
    glShaderSource(shader, 2, parts, nullptr);
    glCompileShader(shader);
    GLint ok = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok != GL_TRUE) {
        // The log is read before the shader is deleted, as its name is no longer valid afterwards.
        error = std::string(name) + (stage == GL_VERTEX_SHADER ? " vertex" : " fragment") +
                " shader does not compile: " + shaderLog(shader);
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

}  // namespace

GlProgram::~GlProgram() {
    if (id_) glDeleteProgram(id_);
}

bool GlProgram::build(std::string_view name, const char* vertexBody, const char* fragmentBody,
                      std::string& error) {
    const GLuint vs = compile(GL_VERTEX_SHADER, vertexBody, name, error);
    if (!vs) return false;
    const GLuint fs = compile(GL_FRAGMENT_SHADER, fragmentBody, name, error);
    if (!fs) {
        // The vertex shader has already compiled and would leak if this path returned without
        // deleting it.
        glDeleteShader(vs);
        return false;
    }
    const GLuint program = glCreateProgram();
    glAttachShader(program, vs);
    glAttachShader(program, fs);
    glLinkProgram(program);
    // Deleting an attached shader only marks it; GL releases it when the program goes, so this
    // holds for a failed link too.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = GL_FALSE;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (ok != GL_TRUE) {
        error = std::string(name) + " shader program does not link: " + programLog(program);
        glDeleteProgram(program);
        return false;
    }
    if (id_) glDeleteProgram(id_);
    id_ = program;
    return true;
}

}  // namespace host::render
