/*
 * Hides an object after a delay counted in frame time.
 */
#include "scenekit/ObjHider.h"

#include "platform/core/Time.h"

SG_REGISTER(ObjHider) {
    r.Op("HideMe", &ObjHider::HideMe);
    r.Field("delay", &ObjHider::delay);
    r.Field("timer", &ObjHider::timer);
}

bool SelfHideTick(float& timer, int delay) {
    bool due = timer >= delay + 0.01f;
    // Reset before this frame is added: with delay 1 and frames of 0.5 s, the fourth call finds
    // 1.5, returns true and leaves 0.5.
    if (due) timer = 0;
    timer += sg::Time::deltaTime;
    return due;
}

void ObjHider::Update() {
    if (SelfHideTick(timer, delay)) HideMe();
}

void ObjHider::HideMe() {
    gameObject().SetActive(false);
}
