#pragma once
#include <cstddef>
#include <string>

namespace sg::desktop {

// Every shader of the renderer. The texts live in one place so that the build can check each of
// them for both targets it will meet: desktop OpenGL 3.3 and the OpenGL ES 3.0 of phones.
enum class ShaderId {
    UiVertex,
    UiFragment,
    MeshVertex,
    MeshFragment,
    QuadVertex,
    QuadFragment,
    ShadowVertex,
    ShadowFragment,
    SkyVertex,
    SkyFragment
};
constexpr size_t kShaderCount = 10;

enum class ShaderTarget { Desktop, Phone };  // GLSL 3.30 core, GLSL ES 3.00
// What this build's renderer compiles: GLSL ES in the browser (WebGL2), GLSL 3.30 on the desktop.
#ifdef __EMSCRIPTEN__
inline constexpr ShaderTarget kRuntimeTarget = ShaderTarget::Phone;
#else
inline constexpr ShaderTarget kRuntimeTarget = ShaderTarget::Desktop;
#endif

// The full source for a target, version line and (for phones) precision included.
std::string ShaderSource(ShaderId id, ShaderTarget target);
// The desktop source, kept for the life of the process (what the renderer compiles).
const char* ShaderText(ShaderId id);
// "ui.vert", "world_mesh.frag"...: a file name whose ending tells the stage.
std::string ShaderFileName(ShaderId id);

// The world mesh's fragment shader comes in variants: each surface pattern (SurfacePattern's
// order), with and without the shadow map. Variant = pattern * 2 + (shadowed ? 1 : 0).
constexpr int kMeshVariants = 10;
std::string MeshFragmentSource(int variant, ShaderTarget target);
std::string MeshFragmentFileName(int variant);

}  // namespace sg::desktop
