/*
 * Switches from the opening camera to the playing camera with one timed call.
 */
#include "attack/AttackMan2.h"

#include "attack/attack_data.h"
#include "scenekit/SceneUi.h"

SG_REGISTER(AttackMan2) {
    r.Field("MainCam", &AttackMan2::MainCam);
    r.Field("SubCam", &AttackMan2::SubCam);
    r.Op("EndOpening", &AttackMan2::EndOpening);
}

void AttackMan2::Start() {
    // The same delay as for ShowMenu, so both happen together.
    Invoke(&AttackMan2::EndOpening, attackdata::kOpeningShot);
}

void AttackMan2::EndOpening() {
    kit::Show(MainCam, true);
    kit::Show(SubCam, false);
}
