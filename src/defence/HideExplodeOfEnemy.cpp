/*
 * Turns its own object off when the HideMe operation is called.
 */
#include "defence/HideExplodeOfEnemy.h"

SG_REGISTER(HideExplodeOfEnemy) {
    r.Op("HideMe", &HideExplodeOfEnemy::HideMe);
}

void HideExplodeOfEnemy::HideMe() {
    gameObject().SetActive(false);
}
