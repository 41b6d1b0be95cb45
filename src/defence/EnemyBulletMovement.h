#pragma once
#include "platform/core/Engine.h"

// An aircraft's bullet: it homes on the gun and wears its health down on arrival. The gun can
// shoot it out of the air (tag "E_Tir").
class EnemyBulletMovement : public sg::Component {
    SG_COMPONENT(EnemyBulletMovement)
  public:
    sg::ObjectRef target;
    float speed = 20.0f;
    float rotateSpeed = 50.0f;
    bool isMoving = false;

    void SetTarget(sg::GameObject* aim, float withSpeed);
    void Start() override;
    void Update() override;
    void Fly(float dt);
};
