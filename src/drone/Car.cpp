/*
 * Moves the car each frame and lets trigger contacts decide its end. Gahat doubles as the guard:
 * once set, it stops the movement and keeps a second mine from starting another explosion and
 * removal.
 */
#include "drone/Car.h"

#include "drone/drone_data.h"
#include "platform/core/Time.h"
#include "platform/physics/Collider.h"
#include "scenekit/SceneUi.h"

namespace dd = dronedata;

SG_REGISTER(Car) {
    r.Field("Gahat", &Car::Gahat);
    r.Field("Speed", &Car::Speed);
    r.Field("Anfjar", &Car::Anfjar);
    r.Field("lifetime", &Car::lifetime);
}

void Car::Start() {
    scene().Destroy(&gameObject(), lifetime);
}

void Car::Update() {
    if (Gahat) return;
    sg::GameObject& o = gameObject();
    // Scaled by the frame time: Speed 10 over a 0.02 s frame moves the car 0.2 units.
    o.Translate(o.Right() * (-static_cast<float>(Speed) * sg::Time::deltaTime));
}

void Car::OnTriggerEnter(sg::Collider& other) {
    const std::string& tag = other.gameObject().tag;
    if (tag == dd::kTagWall) {
        scene().Destroy(&gameObject());
    } else if (tag == dd::kTagBomb && !Gahat) {
        Gahat = true;
        kit::Show(Anfjar, true);
        scene().Destroy(&gameObject(), dd::kCarAfterBomb);
    }
}
