#pragma once
#include "platform/core/Engine.h"

// One of the gun's bullets: it homes on the aimed object, wears an aircraft's health down and
// counts the kill, shoots an enemy bullet out of the air, and makes a hit object fall.
class BulletMovement : public sg::Component {
    SG_COMPONENT(BulletMovement)
  public:
    sg::ObjectRef target;
    float speed = 50.0f;
    float rotateSpeed = 50.0f;
    bool isMoving = false;
    float blood_mines = 25.0f;  // damage per hit
    sg::ObjectRef burst;        // the small burst it plays when it shoots an enemy bullet down

    void SetTarget(sg::GameObject* aim, float withSpeed);
    void Start() override;
    void Update() override;
    void Fly(float dt);

    // Makes a shot object fall: no collider, no animation, gravity, its explosion (an aircraft's
    // own), gone after a few seconds.
    static void Fall(sg::GameObject& obj);
    // What a shot of `damage` does to the object it reached: an aircraft loses health and falls
    // (one kill) once it is spent, an enemy bullet is destroyed (the shot's `burst` plays), a tap
    // target falls.
    static void Hit(sg::GameObject& aim, float damage, const sg::ObjectRef& burst);

  private:
    void Spend();
    bool spent_ = false;
};
