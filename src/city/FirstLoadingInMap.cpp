/*
 * Switches on the objects listed in objs once, at component start.
 */
#include "city/FirstLoadingInMap.h"

#include "scenekit/SceneUi.h"

SG_REGISTER(FirstLoadingInMap) {
    r.Field("objs", &FirstLoadingInMap::objs);
}

void FirstLoadingInMap::Start() {
    for (const sg::ObjectRef& o : objs) kit::Show(o, true);
}
