#pragma once
#include "platform/core/Color.h"
#include "platform/core/Engine.h"

namespace sg {

// The built-in shapes a MeshRenderer draws, about the object's origin. The first six are one unit
// across at scale 1 (the cylinder and the capsule two tall along Y, the plane 10 x 10 units facing
// up, the quad 1 x 1 facing -Z). The rest fill the unit box around the origin (-0.5..0.5 on every
// axis), so an object's scale is the size of its box, as with a cube:
//   Cone      round base at the bottom, point at the top.
//   Dome      half a sphere, flat side down: scale {d, d / 2, d} is a true half ball of diameter d.
//   Wedge     a ramp: flat bottom, upright back at +Z, the slope rising from the front bottom edge.
//   Roof      a gable roof: flat bottom, the ridge along Z at the top, gable ends at -Z and +Z.
//   Pyramid   square base at the bottom, point at the top.
//   Arch      a block with a round-topped opening through it along Z, 0.6 wide and 0.9 high from
//             the bottom (an arcade or a gate: stretch it along X for a wider bay).
//   Torus     a ring lying flat, 1 across outside and 0.2 thick (its box is 0.2 tall, not 1).
enum class PrimitiveShape {
    Cube,
    Sphere,
    Capsule,
    Cylinder,
    Plane,
    Quad,
    Cone,
    Dome,
    Wedge,
    Roof,
    Pyramid,
    Arch,
    Torus
};
constexpr int kPrimitiveShapeCount = 13;

// The box a shape fills at scale 1, in the object's own space.
struct ShapeBox {
    Vec3 min, max;
};
ShapeBox LocalBox(PrimitiveShape shape);

// A procedural pattern over a mesh's colour, so a large surface is not one flat colour. Patterns
// follow world positions (a ground made of several planes shows one seamless pattern) and cells of
// `patternScale` world units:
//   Noise    soft patches between `color` and `patternColor` (fields, earth, stone, sand).
//   Bricks   courses of blocks with darker joints (walls, pavements seen from above).
//   Windows  rows of window panes in `patternColor` on the walls (not on roofs or floors); with an
//            emission, some panes glow as lit rooms.
//   Water    moving waves: the surface sways, glints in the sun and shows foam (seas, pools).
enum class SurfacePattern { None, Noise, Bricks, Windows, Water };

// Draws its object as one of the built-in shapes, lit by the scene's sun and ambient light and
// shadowed. Headless builds keep only what would be drawn, for tests and the runner to read.
class MeshRenderer : public Component {
    SG_COMPONENT(MeshRenderer)
  public:
    PrimitiveShape shape = PrimitiveShape::Cube;
    Color color = Color::White();
    // Switches drawing off without disabling the component (the object still takes part).
    bool visible = true;

    // The material. Light the surface gives off by itself, added after the lighting and not
    // shadowed (lit windows, fire, lamps): black gives none.
    Color emission = Color::Black();
    // A highlight where the sun glances off, 0 (matt: earth, cloth) to 1 (glass, metal, water).
    float specular = 0;
    // A light edge where the surface turns away from the eye, 0..1, which lifts a shape off a dark
    // background (aircraft in the sky, missiles).
    float rim = 0;
    SurfacePattern pattern = SurfacePattern::None;
    // The pattern's second colour; a transparent one (the default) means a darker shade of `color`.
    Color patternColor = Color::Clear();
    float patternScale = 1.0f;  // world units of one cell of the pattern
    // Whether the shape throws a shadow (see-through shapes never do).
    bool castShadows = true;

    void SetVisible(bool on) { visible = on; }
    void SetColor(Color c) { color = c; }
    void SetEmission(Color c) { emission = c; }
    // Whether the shape shows on screen this frame: visible, enabled and on an active object.
    bool Drawn() const { return visible && isActiveAndEnabled(); }
};

}  // namespace sg
