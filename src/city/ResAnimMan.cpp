/*
 * Adds up frame time while shown; the zero on enabling gives a full showing even after an early
 * hide.
 */
#include "city/ResAnimMan.h"

#include "platform/core/Time.h"

SG_REGISTER(ResAnimMan) {
    r.Field("timer", &ResAnimMan::timer);
}

void ResAnimMan::OnEnable() {
    timer = 0;
}

void ResAnimMan::Update() {
    timer += sg::Time::deltaTime;
    if (timer < kShownFor) return;
    timer = 0;
    gameObject().SetActive(false);
}
