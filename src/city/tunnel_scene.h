#pragma once

namespace sg {
class GameObject;
class Scene;
}  // namespace sg
class TopGameMan;

// The tunnel game in the city scene: the tunnel with its path under the city's west edge, its
// camera and the camera of the way back up, its panel on the city's canvas (built before the
// message popup, which must show over it), a tap box on the city's tunnel entrance and a way in
// on the city's tunnel card. `cityRig` is the city's camera rig; `entrance` the tunnel object.
void BuildTunnelGame(sg::Scene& scene, sg::GameObject& canvas, TopGameMan& top, sg::GameObject& cityRig,
                     sg::GameObject& entrance);
