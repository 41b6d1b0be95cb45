/*
 * Deactivates the object it sits on when its one operation is called.
 */
#include "city/AnimsResCode.h"

SG_REGISTER(AnimsResCode) {
    r.Op("HideObj", &AnimsResCode::HideObj);
}

void AnimsResCode::HideObj() {
    gameObject().SetActive(false);
}
