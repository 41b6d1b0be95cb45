/*
 * Reports a loss without the usual delay, then switches itself off so that one contact is enough.
 */
#include "attack/Divar.h"

#include "attack/AttackGameMan.h"
#include "platform/physics/Collider.h"

SG_REGISTER(Divar) {
    r.Field("man", &Divar::man);
}

void Divar::OnTriggerEnter(sg::Collider& other) {
    if (other.gameObject().tag != "Enemy01") return;
    if (man) man->ShowLoose();
    gameObject().SetActive(false);
}
