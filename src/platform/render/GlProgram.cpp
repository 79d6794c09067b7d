/*
 * Puts a version line chosen for the current context in front of two shader bodies, compiles both
 * and links them into one program. Build has to succeed before Use or Uniform means anything, and
 * a failed step puts its log behind the program's name in `error`.
 */
#include "platform/render/GlProgram.h"

#include <epoxy/gl.h>

namespace {
GLuint Compile(GLenum type, const char* header, const char* body, std::string* error) {
    GLuint s = glCreateShader(type);
    // The header has to be the first string: GLSL allows nothing but white space and comments
    // before #version.
    const char* parts[2] = {header, body};
    glShaderSource(s, 2, parts, nullptr);
    glCompileShader(s);
    GLint ok = 0;
    glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char log[2048] = {0};
        glGetShaderInfoLog(s, sizeof log, nullptr, log);
        if (error) *error = std::string(type == GL_VERTEX_SHADER ? "vertex shader: " : "fragment shader: ") + log;
        glDeleteShader(s);
        return 0;
    }
    return s;
}
}  // namespace

const char* GlProgram::Header(bool gles) {
    return gles ? "#version 300 es\nprecision highp float;\n" : "#version 330 core\n";
}

GlProgram::~GlProgram() {
    if (program_) glDeleteProgram(program_);
}

bool GlProgram::Build(const char* name, const char* vertex_body, const char* fragment_body, std::string* error) {
    std::string message;
    const char* header = Header(!epoxy_is_desktop_gl());
    GLuint vs = Compile(GL_VERTEX_SHADER, header, vertex_body, &message);
    // Not tried when the vertex shader failed, so `message` keeps that first failure.
    GLuint fs = vs ? Compile(GL_FRAGMENT_SHADER, header, fragment_body, &message) : 0;
    if (!vs || !fs) {
        if (vs) glDeleteShader(vs);
        if (error) *error = std::string(name) + " " + message;
        return false;
    }
    program_ = glCreateProgram();
    glAttachShader(program_, vs);
    glAttachShader(program_, fs);
    glLinkProgram(program_);
    // Deleting an attached shader only marks it; GL frees it when the program goes.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(program_, GL_LINK_STATUS, &ok);
    if (!ok) {
        char log[2048] = {0};
        glGetProgramInfoLog(program_, sizeof log, nullptr, log);
        if (error) *error = std::string(name) + " link: " + log;
        glDeleteProgram(program_);
        // Back to 0, so the destructor does not delete the same name again.
        program_ = 0;
        return false;
    }
    return true;
}

void GlProgram::Use() const { glUseProgram(program_); }

int GlProgram::Uniform(const char* name) const { return glGetUniformLocation(program_, name); }
