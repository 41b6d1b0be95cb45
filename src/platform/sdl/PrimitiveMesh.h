#pragma once
#include <cstdint>
#include <vector>

#include "platform/core/Math.h"
#include "platform/media/MeshRenderer.h"

namespace sg::desktop {

// The triangles of one built-in shape, before it goes to the GPU: positions and normals in the
// object's own space, at the sizes MeshRenderer.h gives (cube and sphere one unit across; capsule
// and cylinder one unit across and two tall along Y; plane 10 x 10 facing up; quad 1 x 1 facing -Z;
// the cone, dome, wedge, roof, pyramid and arch filling the unit box; the torus 1 across, 0.2 thick).
// Solids are closed: every edge is shared by two triangles, so no light leaks through a seam.
//
// Every triangle winds so that (b - a) x (c - a) points out of the shape. Seen from outside, with the
// game's left-handed axes, that is clockwise on screen, so the renderer culls with GL_CW as front.
struct PrimitiveMesh {
    struct Vertex {
        Vec3 position;
        Vec3 normal;  // unit length
    };
    std::vector<Vertex> vertices;
    std::vector<uint16_t> indices;  // three per triangle

    static PrimitiveMesh Build(PrimitiveShape shape);
};

}  // namespace sg::desktop
