/*
 * Plays the wrecking of a tank as a chain of delayed calls. Hit swaps the models and starts both
 * explosions, EndFirstBlast removes the first, and EndSecondBlast hides the second and schedules
 * the removal of the whole object. With the current delays these fall 1, 2 and 6 seconds after the
 * hit.
 */
#include "drone/Tanckscript.h"

#include "drone/drone_data.h"
#include "platform/physics/Collision.h"
#include "scenekit/SceneUi.h"

namespace dd = dronedata;

SG_REGISTER(Tanckscript) {
    r.Field("Tank1", &Tanckscript::Tank1);
    r.Field("Tank2", &Tanckscript::Tank2);
    r.Field("Bom", &Tanckscript::Bom);
    r.Field("Bom1", &Tanckscript::Bom1);
    r.Op("Hit", &Tanckscript::Hit);
    r.Op("EndFirstBlast", &Tanckscript::EndFirstBlast);
    r.Op("EndSecondBlast", &Tanckscript::EndSecondBlast);
}

void Tanckscript::OnCollisionEnter(const sg::Collision& collision) {
    if (collision.gameObject && collision.gameObject->tag == dd::kTagDrone) Hit();
}

void Tanckscript::Hit() {
    // The flag is never cleared, so further contacts with the wreck cannot queue the chain again.
    if (wrecked_) return;
    wrecked_ = true;
    kit::Show(Tank1, false);
    kit::Show(Tank2, true);
    kit::Show(Bom, true);
    kit::Show(Bom1, true);
    Invoke(&Tanckscript::EndFirstBlast, dd::kTankBombFor);
}

void Tanckscript::EndFirstBlast() {
    if (Bom) scene().Destroy(Bom.Get());
    Invoke(&Tanckscript::EndSecondBlast, dd::kTankSmokeFor);
}

void Tanckscript::EndSecondBlast() {
    kit::Show(Tank1, false);
    kit::Show(Bom1, false);
    scene().Destroy(&gameObject(), dd::kTankWreckStays);
}
