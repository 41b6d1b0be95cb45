#pragma once
#include "platform/core/Color.h"
#include "platform/core/Engine.h"

namespace sg {

// The built-in shapes a MeshRenderer draws, each one unit across at scale 1 about the object's
// origin (the plane is 10 x 10 units facing up, the quad 1 x 1 facing -Z).
enum class PrimitiveShape { Cube, Sphere, Capsule, Cylinder, Plane, Quad };

// Draws its object as one of the built-in shapes in a flat colour. Headless builds keep only
// what would be drawn, for tests and the runner to read.
class MeshRenderer : public Component {
    SG_COMPONENT(MeshRenderer)
  public:
    PrimitiveShape shape = PrimitiveShape::Cube;
    Color color = Color::White();
    // Switches drawing off without disabling the component (the object still takes part).
    bool visible = true;

    void SetVisible(bool on) { visible = on; }
    void SetColor(Color c) { color = c; }
    // Whether the shape shows on screen this frame: visible, enabled and on an active object.
    bool Drawn() const { return visible && isActiveAndEnabled(); }
};

}  // namespace sg
