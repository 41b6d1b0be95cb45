#pragma once
#include <string>

#include "platform/core/Color.h"
#include "platform/core/Engine.h"

namespace sg {

// Draws a picture from the game's art (by name) on a flat rectangle in the world, centred on the
// object and facing -Z, tinted by a colour. Headless builds keep only what would be drawn.
class SpriteRenderer : public Component {
    SG_COMPONENT(SpriteRenderer)
  public:
    std::string sprite;  // picture name; empty draws nothing
    Color color = Color::White();
    bool flipX = false;  // mirrored left to right
    Vec2 size{1, 1};     // world units at scale 1

    void SetSprite(std::string name) { sprite = std::move(name); }
    void SetColor(Color c) { color = c; }
    // Whether a picture shows on screen this frame: one is set, the component is enabled and its
    // object active, and the tint is not fully transparent.
    bool Drawn() const { return !sprite.empty() && color.a > 0 && isActiveAndEnabled(); }
};

}  // namespace sg
