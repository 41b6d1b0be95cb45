#include "platform/sdl/Shaders.h"

#include <array>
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

constexpr const char* kMeshVertex = R"(layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
uniform mat4 uMvp;
uniform mat3 uNormal;
out vec3 vNormal;
void main() {
    gl_Position = uMvp * vec4(aPos, 1.0);
    vNormal = uNormal * aNormal;
})";

constexpr const char* kMeshFragment = R"(in vec3 vNormal;
uniform vec4 uColor;
uniform vec3 uSun;    // direction the light travels
uniform vec2 uLight;  // ambient, sun
out vec4 oColor;
void main() {
    vec3 n = normalize(vNormal);
    float lit = uLight.x + uLight.y * max(dot(n, -uSun), 0.0);
    oColor = vec4(min(uColor.rgb * lit, vec3(1.0)), uColor.a);
})";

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

constexpr const char* kQuadFragment = R"(in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTex;
out vec4 oColor;
void main() {
    oColor = texture(uTex, vUv) * vColor;
    if (oColor.a <= 0.003) discard;
})";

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
}};

std::string Header(ShaderTarget target, bool fragment) {
    if (target == ShaderTarget::Desktop) return "#version 330 core\n";
    // GLSL ES has no default float precision in fragment shaders; high precision everywhere
    // keeps the UI's fill maths and the world's transforms as exact as on the desktop.
    std::string h = "#version 300 es\nprecision highp float;\nprecision highp int;\n";
    if (fragment) h += "precision mediump sampler2D;\n";
    return h;
}

}  // namespace

std::string ShaderSource(ShaderId id, ShaderTarget target) {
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

std::string ShaderFileName(ShaderId id) {
    const Entry& e = kShaders[static_cast<size_t>(id)];
    return std::string(e.program) + "." + e.stage;
}

}  // namespace sg::desktop
