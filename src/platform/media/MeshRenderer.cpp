/*
 * Registers the renderer's fields, operations and drawn getter by name; its state and behaviour
 * live in the class.
 */
#include "platform/media/MeshRenderer.h"

namespace sg {

SG_REGISTER(MeshRenderer) {
    r.Field("shape", &MeshRenderer::shape);
    r.Field("color", &MeshRenderer::color);
    r.Field("visible", &MeshRenderer::visible);
    r.Op("SetVisible", &MeshRenderer::SetVisible);
    r.Op("SetColor", &MeshRenderer::SetColor);
    r.Getter("drawn", &MeshRenderer::Drawn);
}

}  // namespace sg
