#include "platform/render/GlShaderSources.h"

namespace GlShaderSources {

// Lit, instanced meshes: per-instance model matrix, colour and (tiling, emission). The sun is
// worked out per vertex: the meshes are low and small on screen, and a software rasteriser spends
// most of a frame in fragment work, so the fragment shader is left a multiply (and a lookup for
// the few textured surfaces).
const char* const kMeshVertex = R"(
layout(location = 0) in vec3 a_position;
layout(location = 1) in vec3 a_normal;
layout(location = 2) in vec2 a_uv;
layout(location = 3) in vec4 i_model0;
layout(location = 4) in vec4 i_model1;
layout(location = 5) in vec4 i_model2;
layout(location = 6) in vec4 i_model3;
layout(location = 7) in vec4 i_color;
layout(location = 8) in vec4 i_params;  // tiling u, v; emission
uniform mat4 u_view_projection;
uniform vec3 u_light_direction;
uniform vec3 u_light_color;
uniform vec3 u_ambient;
out vec2 v_uv;
out vec4 v_color;
void main() {
    mat4 model = mat4(i_model0, i_model1, i_model2, i_model3);
    // Normals go through the inverse transpose; for rotation times scale that is the model's
    // rotation-and-scale part divided by the squared scale, with no matrix inverse per vertex.
    mat3 m = mat3(model);
    vec3 s2 = vec3(dot(m[0], m[0]), dot(m[1], m[1]), dot(m[2], m[2]));
    vec3 n = normalize(m * (a_normal / max(s2, vec3(1e-8))));
    float diffuse = max(dot(n, -u_light_direction), 0.0);
    // Emission blends towards the unlit colour: glowing things and hit flashes read at full strength.
    vec3 lit = mix(u_ambient + u_light_color * diffuse, vec3(1.0), i_params.z);
    v_color = vec4(i_color.rgb * lit, i_color.a);
    v_uv = a_uv * i_params.xy;
    gl_Position = u_view_projection * (model * vec4(a_position, 1.0));
}
)";

// Most of the battlefield is plain colour: its meshes get a shader without a texture lookup (a
// software rasteriser runs both sides of a branch, so a switch in one shader would not save it).
const char* const kMeshFragment = R"(
in vec2 v_uv;
in vec4 v_color;
layout(location = 0) out vec4 o_color;
void main() {
    o_color = v_color;
}
)";

const char* const kMeshTexturedFragment = R"(
in vec2 v_uv;
in vec4 v_color;
uniform sampler2D u_texture;
layout(location = 0) out vec4 o_color;
void main() {
    o_color = texture(u_texture, v_uv) * v_color;
}
)";

// The flat marks of the battlefield in one call: round soft shadows on the ground (a square each,
// `a_corner` running from -1 to 1 across it, fading out towards the circle through its edges' middles)
// and the triangles of line strips (corner 0: the plain colour). One colour per triangle.
const char* const kFlatVertex = R"(
layout(location = 0) in vec3 a_position;
layout(location = 1) in vec2 a_corner;
layout(location = 2) in vec4 a_color;
uniform mat4 u_view_projection;
out vec2 v_corner;
flat out vec4 v_color;
void main() {
    v_corner = a_corner;
    v_color = a_color;
    gl_Position = u_view_projection * vec4(a_position, 1.0);
}
)";

const char* const kFlatFragment = R"(
in vec2 v_corner;
flat in vec4 v_color;
layout(location = 0) out vec4 o_color;
void main() {
    float d = length(v_corner);
    o_color = vec4(v_color.rgb, v_color.a * (1.0 - smoothstep(0.45, 1.0, d)));
}
)";

// Camera-facing quads (world sprites, particles, world-text glyphs): a unit quad per instance,
// turned in the screen plane and stretched to its size. The picture's colour mixes the outline
// colour (where it is black) and the tint (where it is white), so a tinted sprite is simply
// multiplied and a baked glyph gets its ring. The output is premultiplied: drawn with
// (one, one minus source alpha), an alpha of 0 adds light, so covering and glowing quads share a draw.
const char* const kBillboardVertex = R"(
layout(location = 0) in vec2 a_corner;
layout(location = 1) in vec3 i_center;
layout(location = 2) in vec4 i_size_turn;  // width, height, turn (radians), additive
layout(location = 3) in vec4 i_uv;         // u0, v0 (top left), u1, v1
layout(location = 4) in vec4 i_color;
layout(location = 5) in vec4 i_outline;
uniform mat4 u_view_projection;
uniform vec3 u_camera_right;
uniform vec3 u_camera_up;
out vec2 v_uv;
out vec4 v_color;
out vec3 v_outline;
out float v_cover;
void main() {
    vec2 q = a_corner * 0.5 * i_size_turn.xy;
    float c = cos(i_size_turn.z), s = sin(i_size_turn.z);
    q = vec2(c * q.x - s * q.y, s * q.x + c * q.y);
    vec3 p = i_center + u_camera_right * q.x + u_camera_up * q.y;
    v_uv = vec2(mix(i_uv.x, i_uv.z, a_corner.x * 0.5 + 0.5), mix(i_uv.w, i_uv.y, a_corner.y * 0.5 + 0.5));
    v_color = i_color;
    v_outline = i_outline.rgb;
    v_cover = 1.0 - i_size_turn.w;
    gl_Position = u_view_projection * vec4(p, 1.0);
}
)";

const char* const kBillboardFragment = R"(
in vec2 v_uv;
in vec4 v_color;
in vec3 v_outline;
in float v_cover;
uniform sampler2D u_texture;
layout(location = 0) out vec4 o_color;
void main() {
    vec4 t = texture(u_texture, v_uv);
    float a = t.a * v_color.a;
    vec3 rgb = mix(v_outline, v_color.rgb, t.rgb);
    o_color = vec4(rgb * a, a * v_cover);
}
)";

}  // namespace GlShaderSources
