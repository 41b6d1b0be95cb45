/*
 * Adds up frame time and deactivates its own object once the sum reaches the limit.
 */
#include "navigation/ObjHider.h"

#include "platform/core/Time.h"

SG_REGISTER(ObjHider) {
    r.Op("HideMe", &ObjHider::HideMe);
    r.Field("delay", &ObjHider::delay);
    r.Field("timer", &ObjHider::timer);
}

void ObjHider::Update() {
    if (timer >= delay + 0.01f) {
        // Cleared so that a reshown object gets a new countdown.
        timer = 0;
        HideMe();
    }
    timer += sg::Time::deltaTime;
}

void ObjHider::HideMe() {
    gameObject().SetActive(false);
}
