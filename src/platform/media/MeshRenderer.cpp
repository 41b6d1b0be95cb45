/*
 * Registers the renderer's fields, operations and drawn state by name, and gives each built-in
 * shape its local bounding box.
 */
#include "platform/media/MeshRenderer.h"

namespace sg {

SG_REGISTER(MeshRenderer) {
    r.Field("shape", &MeshRenderer::shape);
    r.Field("color", &MeshRenderer::color);
    r.Field("visible", &MeshRenderer::visible);
    r.Field("emission", &MeshRenderer::emission);
    r.Field("specular", &MeshRenderer::specular);
    r.Field("rim", &MeshRenderer::rim);
    r.Field("pattern", &MeshRenderer::pattern);
    r.Field("patternColor", &MeshRenderer::patternColor);
    r.Field("patternScale", &MeshRenderer::patternScale);
    r.Field("castShadows", &MeshRenderer::castShadows);
    r.Op("SetVisible", &MeshRenderer::SetVisible);
    r.Op("SetColor", &MeshRenderer::SetColor);
    r.Op("SetEmission", &MeshRenderer::SetEmission);
    r.Getter("drawn", &MeshRenderer::Drawn);
}

// Plane and Quad are flat: min equals max on one axis, so a size taken along it is 0 and can't be
// a divisor.
ShapeBox LocalBox(PrimitiveShape shape) {
    switch (shape) {
        case PrimitiveShape::Capsule:
        case PrimitiveShape::Cylinder:
            return {{-0.5f, -1, -0.5f}, {0.5f, 1, 0.5f}};
        case PrimitiveShape::Plane:
            return {{-5, 0, -5}, {5, 0, 5}};
        case PrimitiveShape::Quad:
            return {{-0.5f, -0.5f, 0}, {0.5f, 0.5f, 0}};
        case PrimitiveShape::Torus:
            return {{-0.5f, -0.1f, -0.5f}, {0.5f, 0.1f, 0.5f}};
        // Cube, Sphere and the shapes from Cone to Arch share the unit box. A new shape of another
        // size needs its own case, or it gets this box without any warning.
        default:
            return {{-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}};
    }
}

}  // namespace sg
