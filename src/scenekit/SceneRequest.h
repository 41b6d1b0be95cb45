#pragma once

// Scene changes that the shared kit asks for without knowing the scene table. The kit names where
// the player wants to go; navigation, which knows every scene's index, answers with the index,
// and the load happens at the next frame as every load does.
namespace kit {

enum class SceneRequest {
    Store,  // the shop, from a store button of any scene
};

// The request's name in log lines ("store").
const char* SceneRequestName(SceneRequest request);

// Asks for the scene that answers `request`. Without an answer (a program built without
// navigation) a log line says so and the current scene stays.
void RequestScene(SceneRequest request);

// Navigation's side: the scene index for a request, or -1 when it has none. Installing an answer
// replaces the one before and returns it.
using SceneAnswer = int (*)(SceneRequest request);
SceneAnswer AnswerSceneRequests(SceneAnswer answer);

}  // namespace kit
