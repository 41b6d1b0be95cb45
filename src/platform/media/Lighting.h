#pragma once
#include "platform/core/Color.h"
#include "platform/core/Engine.h"

namespace sg {

// The sun of a world: light from one direction, the way its object faces (+Z turned by the object's
// rotation: a pitch of 90 shines straight down). A scene has at most one sun that counts: the first
// enabled Light on an active object. Headless builds keep it for tests and the runner to read.
class Light : public Component {
    SG_COMPONENT(Light)
  public:
    Color color{1.0f, 0.96f, 0.88f, 1};  // warm daylight
    float intensity = 1.0f;
    // Shapes throw shadows on each other and on the ground, as far as shadowDistance from the eye;
    // shadowStrength is how much of the sunlight a shadow takes away (1: all of it, the ambient
    // light stays).
    bool shadows = true;
    float shadowStrength = 0.8f;
    float shadowDistance = 160.0f;

    void SetIntensity(float v) { intensity = v; }
};

// The light and the air of a world: the ambient light from the sky above and from the ground
// below, the sky's colours, and the haze that fades far things into the horizon. The first enabled
// Environment on an active object counts; without one a scene keeps the plain look (flat ambient,
// the camera's background, no haze).
class Environment : public Component {
    SG_COMPONENT(Environment)
  public:
    // Ambient light: skyAmbient on surfaces that face up, groundAmbient on those that face down,
    // a blend between.
    Color skyAmbient{0.58f, 0.64f, 0.74f, 1};
    Color groundAmbient{0.36f, 0.33f, 0.28f, 1};
    // The sky, drawn where no shape is: skyTop overhead, skyHorizon at the horizon, skyGround below
    // it, with a glow of the sun's colour around the sun (sunGlow 0 none .. 1 strong).
    bool drawSky = true;
    Color skyTop{0.30f, 0.52f, 0.82f, 1};
    Color skyHorizon{0.78f, 0.85f, 0.92f, 1};
    Color skyGround{0.55f, 0.56f, 0.55f, 1};
    float sunGlow = 0.6f;
    // Haze: none nearer than fogStart, all of the horizon's colour at fogEnd (world units from the
    // eye). fogEnd at or below fogStart means no haze.
    float fogStart = 80.0f;
    float fogEnd = 420.0f;
};

// What the window draws a scene's world with, from the scene's sun and environment, or the plain
// look where it has none. Worked out each frame from the scene being drawn, so a scene load takes
// the new scene's light and never keeps the old one's.
struct WorldLighting {
    bool fromScene = false;  // an Environment or a Light of the scene's: the full look
    Vec3 sunDirection;       // unit, the way the light travels
    Vec3 sunLight;           // colour times intensity
    bool shadows = false;
    float shadowStrength = 0;
    float shadowDistance = 0;
    Vec3 skyAmbient, groundAmbient;
    bool drawSky = false;
    Vec3 skyTop, skyHorizon, skyGround;
    float sunGlow = 0;
    bool fog = false;
    float fogStart = 0, fogEnd = 0;

    static WorldLighting Of(const Scene& scene);
    // The plain look: a sun from the upper left behind the eye, half as bright as the flat ambient.
    static WorldLighting Plain();
};

}  // namespace sg
