#include "navigation/SceneIndex.h"

#include "platform/device/Settings.h"

int DroneSceneIndex() {
    // Above the seven scenes and inside the scene table; anything else is logged and replaced.
    return sg::Settings::GetIntInRange("drone_scene_index", StoreScene + 1, kMaxDroneSceneIndex,
                                       kDefaultDroneSceneIndex);
}
