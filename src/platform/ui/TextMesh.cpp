/*
 * Registers the fields of a world-space text component by name; it has no other behaviour here.
 */
#include "platform/ui/TextMesh.h"

namespace sg {

SG_REGISTER(TextMesh) {
    r.Field("text", &TextMesh::text);
    r.Field("color", &TextMesh::color);
    r.Field("characterSize", &TextMesh::characterSize);
    r.Field("anchor", &TextMesh::anchor);
    r.Field("rightToLeft", &TextMesh::rightToLeft);
}

}  // namespace sg
