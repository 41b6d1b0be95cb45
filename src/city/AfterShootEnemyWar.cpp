#include "city/AfterShootEnemyWar.h"

#include "city/EventMan.h"
#include "platform/base/Log.h"

SG_REGISTER(AfterShootEnemyWar) {
    r.Op("HideMe", &AfterShootEnemyWar::HideMe);
}

void AfterShootEnemyWar::OnEnable() {
    Invoke(&AfterShootEnemyWar::HideMe, kClearAfter);
}

void AfterShootEnemyWar::OnDisable() {
    // Put away early (the raid ended, or the next raid set the unit up again): nothing to clear.
    CancelInvoke(&AfterShootEnemyWar::HideMe);
}

namespace {

// Whether hiding `obj` would hide a raid group, which must end its raid itself.
bool HoldsRaidGroup(const sg::GameObject* obj) {
    return obj->GetComponentInChildren<EventMan>(true) != nullptr;
}

}  // namespace

void AfterShootEnemyWar::HideMe() {
    sg::GameObject* unit = gameObject().Parent();
    sg::GameObject* holder = unit && unit->Parent() ? unit->Parent()->Parent() : nullptr;
    if (!holder) {
        sg::Log::Write("raid wreck " + gameObject().Path() + " has no holder three levels up");
    } else if (HoldsRaidGroup(holder)) {
        sg::Log::Write("raid wreck " + gameObject().Path() + ": " + holder->Path() +
                       " holds the raid group; it stays shown");
    } else {
        holder->SetActive(false);
    }
    if (unit && !HoldsRaidGroup(unit)) unit->SetActive(false);
}
