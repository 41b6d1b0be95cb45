/*
 * Keeps the broken state in Vzit, mirrored to a preference: Start loads it, a bomb's trigger
 * contact sets and saves it, and Update shows the matching object.
 */
#include "drone/Panelnor.h"

#include "drone/drone_data.h"
#include "platform/base/Log.h"
#include "platform/device/Prefs.h"
#include "platform/physics/Collider.h"
#include "scenekit/SceneUi.h"

namespace dd = dronedata;

SG_REGISTER(Panelnor) {
    r.Field("Normal", &Panelnor::Normal);
    r.Field("Kharab", &Panelnor::Kharab);
    r.Field("Vzit", &Panelnor::Vzit);
}

void Panelnor::Start() {
    // The field's own value is the default when nothing has been stored yet.
    Vzit = sg::Prefs::GetInt(dd::kPrefPanel, Vzit);
}

void Panelnor::Update() {
    kit::Show(Kharab, Vzit == 1);
    kit::Show(Normal, Vzit != 1);
}

void Panelnor::OnTriggerEnter(sg::Collider& other) {
    // A billboard already broken returns here, so further bombs do not write the preference again.
    if (other.gameObject().tag != dd::kTagMissile || Vzit == 1) return;
    Vzit = 1;
    sg::Prefs::SetInt(dd::kPrefPanel, 1);
    sg::Prefs::Save();
    sg::Log::Write("billboard broken");
}
