#pragma once

namespace sg {
class GameObject;
class Scene;
}  // namespace sg
class TopGameMan;

// The colour reward game in the city scene: its board with its own camera, far above the city;
// its panel on the city's canvas (built before the message popup, which must show over it); and
// its button among the city's extras. Hands the city manager the game (manGG) and its panel.
void BuildColourGame(sg::Scene& scene, sg::GameObject& canvas, TopGameMan& top);
