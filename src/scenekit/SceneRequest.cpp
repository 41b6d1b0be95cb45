#include "scenekit/SceneRequest.h"

#include <string>

#include "platform/base/Log.h"
#include "platform/core/Engine.h"

namespace kit {

namespace {
// Wiring between layers, set once as the program starts; it is no game state, so a process
// reset keeps it.
SceneAnswer& Answer() {
    static SceneAnswer answer = nullptr;
    return answer;
}
}  // namespace

SceneAnswer AnswerSceneRequests(SceneAnswer answer) {
    SceneAnswer before = Answer();
    Answer() = answer;
    return before;
}

const char* SceneRequestName(SceneRequest request) {
    switch (request) {
        case SceneRequest::Store:
            return "store";
    }
    return "unknown";
}

void RequestScene(SceneRequest request) {
    const int index = Answer() ? Answer()(request) : -1;
    if (index < 0) {
        sg::Log::Write(std::string("no scene answers the request for the ") + SceneRequestName(request));
        return;
    }
    sg::Scenes::Load(index);
}

}  // namespace kit
