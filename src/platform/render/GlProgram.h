#pragma once
// GlProgram is one linked GLSL program of the GL renderer (engine-private: only GlRenderer uses it).
// Shader sources are written once in the common subset of GLSL 3.30 core and GLSL ES 3.00; the
// first line is chosen here, so the same text serves the desktop and a GLES 3 port.

#include <string>

class GlProgram {
public:
    GlProgram() = default;
    ~GlProgram();
    GlProgram(const GlProgram&) = delete;
    GlProgram& operator=(const GlProgram&) = delete;

    // Compiles and links; false with the compiler's message in `error`.
    bool Build(const char* name, const char* vertex_body, const char* fragment_body, std::string* error);
    void Use() const;
    int Uniform(const char* name) const;
    unsigned id() const { return program_; }

    // The version line (and default precision for ES) put in front of every shader body.
    static const char* Header(bool gles);

private:
    unsigned program_ = 0;
};
