#include "platform/render/GlShaderSources.h"

namespace GlShaderSources {

// Lit, instanced meshes: per-instance model matrix and colour.
const char* const kMeshVertex = R"(
layout(location = 0) in vec3 a_position;
layout(location = 1) in vec3 a_normal;
layout(location = 2) in vec2 a_uv;
layout(location = 3) in vec4 i_model0;
layout(location = 4) in vec4 i_model1;
layout(location = 5) in vec4 i_model2;
layout(location = 6) in vec4 i_model3;
layout(location = 7) in vec4 i_color;
uniform mat4 u_view_projection;
out vec3 v_normal;
out vec2 v_uv;
out vec4 v_color;
void main() {
    mat4 model = mat4(i_model0, i_model1, i_model2, i_model3);
    // Normals go through the inverse transpose; for rotation times scale that is the model's
    // rotation-and-scale part divided by the squared scale, with no matrix inverse per vertex.
    mat3 m = mat3(model);
    vec3 s2 = vec3(dot(m[0], m[0]), dot(m[1], m[1]), dot(m[2], m[2]));
    v_normal = m * (a_normal / max(s2, vec3(1e-8)));
    v_uv = a_uv;
    v_color = i_color;
    gl_Position = u_view_projection * (model * vec4(a_position, 1.0));
}
)";

const char* const kMeshFragment = R"(
in vec3 v_normal;
in vec2 v_uv;
in vec4 v_color;
uniform sampler2D u_texture;
uniform bool u_textured;
uniform vec3 u_light_direction;
uniform vec3 u_light_color;
uniform vec3 u_ambient;
layout(location = 0) out vec4 o_color;
void main() {
    vec3 n = normalize(v_normal);
    float diffuse = max(dot(n, -u_light_direction), 0.0);
    // Most of the battlefield is plain colour; skipping the lookup there saves a software rasteriser
    // most of its fragment work.
    vec4 base = u_textured ? texture(u_texture, v_uv) * v_color : v_color;
    o_color = vec4(base.rgb * (u_ambient + u_light_color * diffuse), base.a);
}
)";

// Round soft shadows on the ground: a unit quad per instance, stretched to the shadow's radii.
const char* const kShadowVertex = R"(
layout(location = 0) in vec2 a_corner;
layout(location = 1) in vec3 i_center;
layout(location = 2) in vec2 i_radius;
uniform mat4 u_view_projection;
out vec2 v_corner;
void main() {
    v_corner = a_corner;
    vec3 p = i_center + vec3(a_corner.x * i_radius.x, 0.0, a_corner.y * i_radius.y);
    gl_Position = u_view_projection * vec4(p, 1.0);
}
)";

const char* const kShadowFragment = R"(
in vec2 v_corner;
uniform float u_strength;
layout(location = 0) out vec4 o_color;
void main() {
    float d = length(v_corner);
    float a = u_strength * (1.0 - smoothstep(0.45, 1.0, d));
    o_color = vec4(0.0, 0.0, 0.0, a);
}
)";

// Unlit coloured triangles (line strips).
const char* const kColorVertex = R"(
layout(location = 0) in vec3 a_position;
layout(location = 1) in vec4 a_color;
uniform mat4 u_view_projection;
out vec4 v_color;
void main() {
    v_color = a_color;
    gl_Position = u_view_projection * vec4(a_position, 1.0);
}
)";

const char* const kColorFragment = R"(
in vec4 v_color;
layout(location = 0) out vec4 o_color;
void main() {
    o_color = v_color;
}
)";

// Camera-facing quads (world text); shares kColorFragment.
const char* const kQuadVertex = R"(
layout(location = 0) in vec2 a_corner;
layout(location = 1) in vec3 i_center;
layout(location = 2) in vec2 i_size;
layout(location = 3) in vec4 i_color;
uniform mat4 u_view_projection;
uniform vec3 u_camera_right;
uniform vec3 u_camera_up;
out vec4 v_color;
void main() {
    v_color = i_color;
    vec3 p = i_center + u_camera_right * (a_corner.x * 0.5 * i_size.x) + u_camera_up * (a_corner.y * 0.5 * i_size.y);
    gl_Position = u_view_projection * vec4(p, 1.0);
}
)";

}  // namespace GlShaderSources
