#pragma once
#include <string>

#include "platform/core/Color.h"
#include "platform/core/Engine.h"

// The shapes of the game's things, put together from the engine's built-in shapes so that every
// one shares the few meshes the renderer holds: roofs and window rows for buildings, aircraft,
// missiles, tanks, a drone, and fire and smoke. Each builder makes its parts as children of the
// object it is given, about that object's origin, and names each part so that tests and the
// runner can find it. A vehicle points along +z with its wheels or belly at y = 0 unless said
// otherwise; a building part stands on y = 0 with its front facing -z (the city's cameras look
// along +z).
namespace kit {

// A cylinder standing on `base`, `height` tall (the built-in one is two units tall).
sg::GameObject& Column(sg::GameObject& parent, std::string name, sg::Vec3 base, float diameter, float height,
                       sg::Color color);
// A ridge roof along x over a body whose top is at `top`, rising 0.4 of its depth.
sg::GameObject& Gable(sg::GameObject& parent, std::string name, sg::Vec3 top, float width, float depth,
                      sg::Color color);
// A barrel vault along x over a body whose top is at `top`, rising half the depth.
sg::GameObject& Vault(sg::GameObject& parent, std::string name, sg::Vec3 top, float width, float depth,
                      sg::Color color);
// A dome of `diameter` on a low drum, sitting on `base`, with a small finial on its crown.
sg::GameObject& Dome(sg::GameObject& parent, std::string name, sg::Vec3 base, float diameter, sg::Color color,
                     sg::Color drum);
// An arched opening in a wall facing -z: a dark doorway whose top is a half disc. `base` is the
// middle of its foot on the wall's face.
sg::GameObject& Arch(sg::GameObject& parent, std::string name, sg::Vec3 base, float width, float height,
                     sg::Color color);

// Window panes in rows and columns on a wall facing -z (front) or +-x (side): `centre` is the
// middle of the pane area on the wall's face, `span` its width along the wall and `height` its
// height; each pane takes `fill` of its cell. Nothing for zero rows or columns.
enum class Wall { Front, Left, Right };
void Windows(sg::GameObject& parent, std::string name, Wall wall, sg::Vec3 centre, float span, float height,
             int columns, int rows, sg::Color glass, float fill = 0.55f);

// Window panes drawn on the walls of a shape as its surface pattern, a pane to each cell of
// `cell` units, some of them lit by `light`: one mesh however many windows the walls hold.
sg::GameObject& WindowPattern(sg::GameObject& walls, float cell, sg::Color glass,
                              sg::Color light = sg::Color::Black());

// A jet: fuselage, swept wings, tail fin and tailplanes, a dark canopy and the glow of its
// engine, `length` long, about its own middle.
void Jet(sg::GameObject& parent, float length, sg::Color body, sg::Color accent);
// A missile along +z about its own middle: body, nose cone, four fins at the tail and the glow
// of its motor.
void Missile(sg::GameObject& parent, float length, float diameter, sg::Color body, sg::Color nose);
// A tank: hull, the two tracks with their wheels, turret and gun, about 4.5 long.
void Tank(sg::GameObject& parent, sg::Color paint);
// A quadcopter about half a unit across: body, four arms with their rotors, the camera eye.
void Quadcopter(sg::GameObject& parent, sg::Color body);

// A fire burning on the ground: tongues of flame with a bright heart, a looping stream of flame
// particles and the smoke that rises from it. `size` is the width of the flames.
void Fire(sg::GameObject& parent, float size);
// A column of smoke rising from the object: a looping particle stream with a few puffs that
// show where particles are not drawn. `size` is the width of the puffs.
void SmokeColumn(sg::GameObject& parent, float size, sg::Color color);

}  // namespace kit
