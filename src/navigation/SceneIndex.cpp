#include "navigation/SceneIndex.h"

#include <string>

#include "platform/base/Log.h"
#include "platform/device/Settings.h"

int DroneSceneIndex() {
    const int index = sg::Settings::GetInt("drone_scene_index", kDefaultDroneSceneIndex);
    if (index > StoreScene && index <= kMaxDroneSceneIndex) return index;
    sg::Log::Write("settings: drone_scene_index " + std::to_string(index) + " is outside " +
                   std::to_string(StoreScene + 1) + ".." + std::to_string(kMaxDroneSceneIndex) + "; using " +
                   std::to_string(kDefaultDroneSceneIndex));
    return kDefaultDroneSceneIndex;
}
