#include "platform/sdl/Shaders.h"

#include <array>
#include <string>
#include <string_view>

namespace sg::desktop {
namespace {

// The bodies, without a version line: each is written in the common part of GLSL 3.30 and
// GLSL ES 3.00 (explicit input locations, in/out, flat, texture()), so one text serves both.
constexpr const char* kUiVertex = R"(layout(location = 0) in vec2 aPos;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec2 aLocal;
layout(location = 3) in vec4 aColor;
layout(location = 4) in vec2 aFill;
uniform mat4 uProj;
out vec2 vUv;
out vec2 vLocal;
out vec4 vColor;
flat out vec2 vFill;
void main() {
    gl_Position = uProj * vec4(aPos, 0.0, 1.0);
    vUv = aUv;
    vLocal = aLocal;
    vColor = aColor;
    vFill = aFill;
})";

// vFill: the fill method (0 whole, 1 horizontal, 2 vertical, 3 radial 90, 4 radial 180,
// 5 radial 360) and the amount; vLocal runs 0..1 across the whole element.
constexpr const char* kUiFragment = R"(in vec2 vUv;
in vec2 vLocal;
in vec4 vColor;
flat in vec2 vFill;
uniform sampler2D uTex;
out vec4 oColor;
const float PI = 3.14159265;
void main() {
    int method = int(vFill.x + 0.5);
    float amount = vFill.y;
    if (method == 1 && vLocal.x > amount) discard;
    if (method == 2 && vLocal.y > amount) discard;
    if (method == 3 && atan(vLocal.x, vLocal.y) > amount * 0.5 * PI) discard;
    if (method == 4 && atan(vLocal.y, 0.5 - vLocal.x) > amount * PI) discard;
    if (method == 5) {
        vec2 p = vLocal - vec2(0.5);
        float a = atan(p.x, p.y);
        if (a < 0.0) a += 2.0 * PI;
        if (a > amount * 2.0 * PI) discard;
    }
    oColor = texture(uTex, vUv) * vColor;
    if (oColor.a <= 0.003) discard;
})";

// A mesh in the world: its world position for the light, the haze and the patterns, and where it
// falls in the sun's shadow map.
constexpr const char* kMeshVertex = R"(layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
// Per object (one instance each): its placement, the matrix that carries its normals, and its material.
layout(location = 2) in mat4 aModel;
layout(location = 6) in mat3 aNormalMatrix;
layout(location = 9) in vec4 aColor;
layout(location = 10) in vec4 aEmission;  // rgb, and the pattern
layout(location = 11) in vec4 aMaterial;  // specular, rim, the pattern's cell
layout(location = 12) in vec4 aPatternColor;
uniform mat4 uViewProj;
uniform mat4 uShadowMatrix;  // world to the shadow map's texture space
out vec3 vNormal;
out vec3 vWorld;
out vec4 vShadow;
flat out vec4 vColor;
flat out vec4 vEmission;
flat out vec4 vMaterial;
flat out vec4 vPatternColor;
void main() {
    vec4 world = aModel * vec4(aPos, 1.0);
    gl_Position = uViewProj * world;
    vWorld = world.xyz;
    vNormal = aNormalMatrix * aNormal;
    vShadow = uShadowMatrix * world;
    vColor = aColor;
    vEmission = aEmission;
    vMaterial = aMaterial;
    vPatternColor = aPatternColor;
})";

// Sun and hemisphere ambient light, the sun's shadow, a highlight, a rim, emission, a surface
// pattern and the haze. uFog: start, 1 / (end - start), on. It is built once for each pattern
// (PATTERN: 0 none, 1 noise, 2 bricks, 3 windows, 4 water) with and without the shadow map
// (SHADOWED): software GL runs every branch of a shader for every pixel, so each program holds
// only the work its surfaces need.
constexpr const char* kMeshFragment = R"(in vec3 vNormal;
in vec3 vWorld;
in vec4 vShadow;
flat in vec4 vColor;
flat in vec4 vEmission;
flat in vec4 vMaterial;
flat in vec4 vPatternColor;
uniform vec3 uSun;  // the way the light travels
uniform vec3 uSunLight;
uniform vec3 uSkyAmbient;
uniform vec3 uGroundAmbient;
uniform vec3 uEye;
uniform vec3 uFogColor;
uniform vec3 uFog;
uniform float uShadowStrength;  // 0: no shadow map this frame
uniform float uTime;
uniform sampler2DShadow uShadowMap;
out vec4 oColor;
// A value in 0..1 for each cell, without sin(), which is slow in software GL.
float Hash(vec2 p) {
    vec3 q = fract(vec3(p.xyx) * 0.1031);
    q += dot(q, q.yzx + 33.33);
    return fract((q.x + q.y) * q.z);
}
float Noise(vec2 p) {
    vec2 i = floor(p);
    vec2 f = fract(p);
    f = f * f * (3.0 - 2.0 * f);
    return mix(mix(Hash(i), Hash(i + vec2(1.0, 0.0)), f.x), mix(Hash(i + vec2(0.0, 1.0)), Hash(i + vec2(1.0, 1.0)), f.x), f.y);
}
// The wall's own plane: across (along the wall) and up.
vec2 WallPlane(vec3 n, vec3 p) {
    return vec2(abs(n.x) > abs(n.z) ? p.z : p.x, p.y);
}
void main() {
    vec3 n = normalize(vNormal);
    vec3 base = vColor.rgb;
    vec3 emission = vEmission.rgb;
    float gloss = vMaterial.x;
    float cell = max(vMaterial.z, 0.01);
    vec3 second = vPatternColor.a > 0.0 ? vPatternColor.rgb : base * 0.72;
#if PATTERN == 1
    {
        vec2 p = vWorld.xz / cell;
        // Soft patches, and smaller ones over them.
        float v = Noise(p) * 0.75 + Noise(p * 4.3 + 17.0) * 0.25;
        base = mix(base, second, smoothstep(0.3, 0.8, v));
    }
#elif PATTERN == 2
    {
        vec2 p = (abs(n.y) > 0.6 ? vWorld.xz : WallPlane(n, vWorld)) / cell * vec2(0.5, 1.0);
        p.x += mod(floor(p.y), 2.0) * 0.5;
        vec2 f = fract(p);
        float joint = max(step(f.x, 0.05), step(f.y, 0.1));
        base = mix(base * (0.88 + 0.24 * Hash(floor(p))), second, joint);
    }
#elif PATTERN == 3
    if (abs(n.y) < 0.5) {
        vec2 p = WallPlane(n, vWorld) / cell;
        vec2 f = fract(p);
        float pane = step(0.28, f.x) * step(f.x, 0.72) * step(0.3, f.y) * step(f.y, 0.78);
        base = mix(base, second, pane);
        emission *= pane * step(0.55, Hash(floor(p) + floor(vWorld.xz / 50.0)));
        gloss = max(gloss, pane * 0.6);
    } else {
        emission = vec3(0.0);
    }
#elif PATTERN == 4
    {
        vec2 p = vWorld.xz / cell;
        vec2 d1 = vec2(0.8, 0.6);
        vec2 d2 = vec2(-0.6, 0.8);
        // Three wave trains of their own lengths and speeds: their slopes tilt the surface.
        float w1 = dot(p, d1) * 1.9 + uTime * 1.4;
        float w2 = dot(p, d2) * 2.7 - uTime * 1.9;
        float w3 = (p.x * 0.3 - p.y) * 5.3 + uTime * 2.6;
        float ripple = 0.3 * sin(w3);
        vec2 slope = d1 * cos(w1) * 0.16 + d2 * cos(w2) * 0.11 + vec2(0.3, -1.0) * (cos(w3) * 0.08);
        n = normalize(vec3(-slope.x, 1.0, -slope.y));
        float crest = 0.5 * sin(w1) + 0.5 * sin(w2) + ripple;
        base = mix(base, second, smoothstep(0.55, 1.1, crest) * 0.55);
    }
#endif
    float diffuse = max(dot(n, -uSun), 0.0);
    float lit = 1.0;
#if SHADOWED
    if (diffuse > 0.0) {
        vec3 s = vShadow.xyz / vShadow.w;
        if (s.x > 0.0 && s.x < 1.0 && s.y > 0.0 && s.y < 1.0 && s.z < 1.0)
            lit = 1.0 - uShadowStrength * (1.0 - texture(uShadowMap, s));
    }
#endif
    vec3 ambient = mix(uGroundAmbient, uSkyAmbient, n.y * 0.5 + 0.5);
    vec3 color = base * (ambient + uSunLight * (diffuse * lit)) + emission;
    // The highlight and the rim cost nothing on the many matt surfaces.
    if (gloss > 0.0 || vMaterial.y > 0.0) {
        vec3 toEye = normalize(uEye - vWorld);
        vec3 halfway = normalize(toEye - uSun);
        float highlight = gloss * pow(max(dot(n, halfway), 0.0), 40.0) * lit;
        float edge = vMaterial.y * pow(1.0 - max(dot(n, toEye), 0.0), 3.0);
        color += uSunLight * highlight + uSkyAmbient * edge;
    }
    if (uFog.z > 0.0) color = mix(color, uFogColor, clamp((distance(uEye, vWorld) - uFog.x) * uFog.y, 0.0, 1.0));
    oColor = vec4(min(color, vec3(1.0)), vColor.a);
})";

// The shadow map: only depth, from the sun, with the meshes' own per-object placement.
constexpr const char* kShadowVertex = R"(layout(location = 0) in vec3 aPos;
layout(location = 2) in mat4 aModel;
uniform mat4 uViewProj;
void main() {
    gl_Position = uViewProj * (aModel * vec4(aPos, 1.0));
})";

constexpr const char* kShadowFragment = R"(out vec4 oColor;
void main() {
    oColor = vec4(1.0);
})";

// The sky behind everything: one triangle over the screen at the far plane, each corner carrying
// the direction of the eye's ray there.
constexpr const char* kSkyVertex = R"(layout(location = 0) in vec2 aPos;
uniform vec3 uForward;
uniform vec3 uRight;  // scaled to the edge of the view
uniform vec3 uUp;
out vec3 vDir;
void main() {
    gl_Position = vec4(aPos, 1.0, 1.0);
    vDir = uForward + uRight * aPos.x + uUp * aPos.y;
})";

constexpr const char* kSkyFragment = R"(in vec3 vDir;
uniform vec3 uTop;
uniform vec3 uHorizon;
uniform vec3 uBelow;
uniform vec3 uToSun;
uniform vec3 uSunLight;
uniform float uGlow;
out vec4 oColor;
void main() {
    vec3 d = normalize(vDir);
    vec3 c = d.y > 0.0 ? mix(uHorizon, uTop, sqrt(d.y)) : mix(uHorizon, uBelow, sqrt(min(-d.y * 4.0, 1.0)));
    float s = max(dot(d, uToSun), 0.0);
    c += uSunLight * uGlow * (0.35 * pow(s, 6.0) + 0.6 * pow(s, 64.0) + pow(s, 900.0));
    oColor = vec4(min(c, vec3(1.0)), 1.0);
})";

// There is no per-object matrix here: positions must arrive already in world space, which lets
// quads from different objects share a draw call.
constexpr const char* kQuadVertex = R"(layout(location = 0) in vec3 aPos;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform mat4 uViewProj;
out vec2 vUv;
out vec4 vColor;
void main() {
    gl_Position = uViewProj * vec4(aPos, 1.0);
    vUv = aUv;
    vColor = aColor;
})";

// The limit lies just under 1/255 (about 0.0039), so the faintest 8-bit alpha step survives while
// empty texels are dropped. A discarded pixel writes no depth either, so it cannot hide what is
// drawn behind it later.
constexpr const char* kQuadFragment = R"(in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTex;
out vec4 oColor;
void main() {
    oColor = texture(uTex, vUv) * vColor;
    if (oColor.a <= 0.003) discard;
})";

// The pointers refer to string constants, so an entry owns nothing and can be copied freely.
struct Entry {
    ShaderId id;
    const char* program;
    const char* stage;
    const char* body;
};

constexpr std::array<Entry, kShaderCount> kShaders{{
    {ShaderId::UiVertex, "ui", "vert", kUiVertex},
    {ShaderId::UiFragment, "ui", "frag", kUiFragment},
    {ShaderId::MeshVertex, "world_mesh", "vert", kMeshVertex},
    {ShaderId::MeshFragment, "world_mesh", "frag", kMeshFragment},
    {ShaderId::QuadVertex, "world_quad", "vert", kQuadVertex},
    {ShaderId::QuadFragment, "world_quad", "frag", kQuadFragment},
    {ShaderId::ShadowVertex, "world_shadow", "vert", kShadowVertex},
    {ShaderId::ShadowFragment, "world_shadow", "frag", kShadowFragment},
    {ShaderId::SkyVertex, "world_sky", "vert", kSkyVertex},
    {ShaderId::SkyFragment, "world_sky", "frag", kSkyFragment},
}};

std::string Header(ShaderTarget target, bool fragment) {
    if (target == ShaderTarget::Desktop) return "#version 330 core\n";
    // GLSL ES has no default float precision in fragment shaders; high precision everywhere
    // keeps the UI's fill maths and the world's transforms as exact as on the desktop.
    std::string h = "#version 300 es\nprecision highp float;\nprecision highp int;\n";
    if (fragment) h += "precision mediump sampler2D;\nprecision highp sampler2DShadow;\n";
    return h;
}

}  // namespace

std::string ShaderSource(ShaderId id, ShaderTarget target) {
    if (id == ShaderId::MeshFragment) return MeshFragmentSource(0, target);  // no pattern, no shadow
    const Entry& e = kShaders[static_cast<size_t>(id)];
    const bool fragment = std::string_view(e.stage) == "frag";
    return Header(target, fragment) + e.body;
}

const char* ShaderText(ShaderId id) {
    static const auto texts = [] {
        std::array<std::string, kShaderCount> t;
        for (size_t i = 0; i < kShaderCount; ++i)
            t[i] = ShaderSource(static_cast<ShaderId>(i), kRuntimeTarget);
        return t;
    }();
    return texts[static_cast<size_t>(id)].c_str();
}

std::string MeshFragmentSource(int variant, ShaderTarget target) {
    const int pattern = variant / 2, shadowed = variant % 2;
    return Header(target, true) + "#define PATTERN " + std::to_string(pattern) + "\n#define SHADOWED " +
           std::to_string(shadowed) + "\n" + kMeshFragment;
}

std::string MeshFragmentFileName(int variant) {
    return "world_mesh_" + std::to_string(variant / 2) + (variant % 2 ? "_shadowed" : "") + ".frag";
}

std::string ShaderFileName(ShaderId id) {
    const Entry& e = kShaders[static_cast<size_t>(id)];
    return std::string(e.program) + "." + e.stage;
}

}  // namespace sg::desktop
