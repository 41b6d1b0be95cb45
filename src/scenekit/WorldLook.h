#pragma once
#include "platform/core/Engine.h"

namespace sg {
class MeshRenderer;
}

// How each scene's world is lit and what air it stands in: the sun and its shadows, the ambient
// light, the sky and the haze, and the surfaces of its ground and its sea. Scene builders call
// WorldLook once, after their world is built.
namespace kit {

enum class Look {
    City,     // a clear afternoon over the coast
    Attack,   // the dry border country, the sun low in the west
    Defence,  // an overcast sky over the defended town
    Drone,    // a bright morning over fields
    Word,     // the soft light behind the word board
};

// Adds the object "WorldLook" holding the scene's sun (a Light) and its Environment for `look`,
// and dresses the scene's ground and sea: every shape on an object named "Ground" or below one gets
// the look's ground surface, every shape on or below "Sea" moving water.
sg::GameObject& WorldLook(sg::Scene& scene, Look look);

// For builders that make their own: earth and stone that is not one flat colour, in patches of
// about `cell` world units, and moving water.
void GroundSurface(sg::MeshRenderer& mesh, float cell = 6.0f);
void SeaSurface(sg::MeshRenderer& mesh);

}  // namespace kit
