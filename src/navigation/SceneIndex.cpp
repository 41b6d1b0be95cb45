#include "navigation/SceneIndex.h"

#include "platform/device/Settings.h"
#include "scenekit/SceneRequest.h"

int DroneSceneIndex() {
    // Above the seven scenes and inside the scene table; anything else is logged and replaced.
    return sg::Settings::GetIntInRange("drone_scene_index", StoreScene + 1, kMaxDroneSceneIndex,
                                       kDefaultDroneSceneIndex);
}

namespace {
// The shared kit's scene requests, answered with the indexes above.
int AnswerKit(kit::SceneRequest request) {
    switch (request) {
        case kit::SceneRequest::Store:
            return StoreScene;
    }
    return -1;
}
const kit::SceneAnswer kAnswering = kit::AnswerSceneRequests(AnswerKit);
}  // namespace
