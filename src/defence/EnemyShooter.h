#pragma once
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Engine.h"

namespace sg {
class Camera;
}

// The gun's automatic fire, on the gun camera: whenever the crosshair at the middle of the screen
// lies on an aircraft or an enemy bullet, it fires a homing bullet of the defence tool in use.
class EnemyShooter : public sg::Component {
    SG_COMPONENT(EnemyShooter)
  public:
    sg::Ref<sg::Camera> cam;
    float shootDistance = 100.0f;
    float fireCooldown = 0.1f;
    std::vector<sg::Template> gg_bullets;  // one per defence tool level
    int bulletNumber = 0;
    float bulletSpeed = 50.0f;
    float lastFireTime = 0.0f;
    sg::ObjectRef gg_pointer;
    std::string sp1, sp2;  // the crosshair at rest and firing
    int shots = 0;         // bullets fired in this mission

    void Start() override;
    void Update() override;
    void ResetPointer();
    // The tool level to use for a saved tool number: 0 when it is absent, unreadable or beyond
    // the bullets the scene has (with a log line).
    static int ToolFor(const std::optional<std::string>& saved, int toolCount);
};
