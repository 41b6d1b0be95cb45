/*
 * Moves the referenced object along its own right axis every frame until a "Tir01" contact sets
 * Kill; touching "Bom" before that reports the loss and deactivates this component's own object.
 */
#include "attack/F35.h"

#include "attack/AttackGameMan.h"
#include "platform/core/Time.h"
#include "platform/physics/Collider.h"

SG_REGISTER(F35) {
    r.Field("Kill", &F35::Kill);
    r.Field("GaameObject", &F35::GaameObject);
    r.Field("Speed", &F35::Speed);
    r.Field("man", &F35::man);
}

void F35::Update() {
    Fly(sg::Time::deltaTime);
}

void F35::Fly(float dt) {
    if (Kill || !GaameObject) return;
    GaameObject->Translate(GaameObject->Right() * (Speed * dt));
}

void F35::OnTriggerEnter(sg::Collider& other) {
    const std::string& tag = other.gameObject().tag;
    if (tag == "Tir01") {
        Kill = true;
    } else if (tag == "Bom" && !Kill) {
        // The loss is still reported when this object is already stopped only if Kill is false.
        if (man) man->ShowLoose();
        gameObject().SetActive(false);
    }
}
