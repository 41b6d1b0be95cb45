#include "city/EventHelper.h"

#include "city/Enemy.h"

SG_REGISTER(EventHelper) {
    r.Field("targetObj", &EventHelper::targetObj);
    r.Field("target", &EventHelper::target);
    r.Field("TargetRot", &EventHelper::TargetRot);
    r.Field("MyTarget", &EventHelper::MyTarget);
}

void EventHelper::Update() {
    // The first enemy that is shown and whose model still stands (the model is hidden once it
    // has been shot down). With none left the pointer has nothing to show.
    if (!targetObj.empty()) {
        sg::GameObject* found = nullptr;
        for (const sg::Ref<Enemy>& e : targetObj) {
            sg::GameObject* unit = e ? e->unit.Get() : nullptr;
            if (unit && unit->ActiveInHierarchy() && e->gameObject().activeSelf()) {
                found = unit;
                break;
            }
        }
        if (!found) {
            gameObject().SetActive(false);
            return;
        }
        target = found;
    }
    if (!target) {
        // Nothing was ever pointed at: hide rather than point at nothing.
        gameObject().SetActive(false);
        return;
    }
    const sg::Vec3 at = target->Position();
    MyTarget = {at.x, gameObject().Position().y, at.z};
    gameObject().LookAt(MyTarget);
}
