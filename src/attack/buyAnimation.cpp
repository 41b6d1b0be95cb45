/*
 * Switches its own object off through one operation registered by name.
 */
#include "attack/buyAnimation.h"

SG_REGISTER(buyAnimation) {
    r.Op("deActive", &buyAnimation::deActive);
}

void buyAnimation::deActive() {
    gameObject().SetActive(false);
}
