/*
 * Registers the sprite component's fields, its two setters and its drawn getter with the engine
 * under the names given here.
 */
#include "platform/media/SpriteRenderer.h"

namespace sg {

SG_REGISTER(SpriteRenderer) {
    r.Field("sprite", &SpriteRenderer::sprite);
    r.Field("color", &SpriteRenderer::color);
    r.Field("flipX", &SpriteRenderer::flipX);
    r.Field("size", &SpriteRenderer::size);
    r.Op("SetSprite", &SpriteRenderer::SetSprite);
    r.Op("SetColor", &SpriteRenderer::SetColor);
    r.Getter("drawn", &SpriteRenderer::Drawn);
}

}  // namespace sg
