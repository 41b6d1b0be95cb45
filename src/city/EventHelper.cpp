#include "city/EventHelper.h"

SG_REGISTER(EventHelper) {
    r.Field("targetObj", &EventHelper::targetObj);
    r.Field("target", &EventHelper::target);
    r.Field("TargetRot", &EventHelper::TargetRot);
    r.Field("MyTarget", &EventHelper::MyTarget);
}

void EventHelper::Update() {
    // The first enemy that is shown and whose model still stands (child 0 is hidden once it has
    // been shot down). With none left the pointer has nothing to show.
    if (!targetObj.empty()) {
        sg::GameObject* found = nullptr;
        for (const sg::ObjectRef& o : targetObj) {
            sg::GameObject* model = o ? o->GetChild(0) : nullptr;
            if (o && o->ActiveInHierarchy() && model && model->activeSelf()) {
                found = o.Get();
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
