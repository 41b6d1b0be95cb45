/*
 * Button handler that turns the panel on before it requests the load.
 */
#include "navigation/SceneLink.h"

SG_REGISTER(SceneLink) {
    r.Op("LoadScene", &SceneLink::LoadScene);
    r.Field("Loading", &SceneLink::Loading);
}

void SceneLink::LoadScene(int index) {
    if (Loading) Loading->SetActive(true);
    sg::Scenes::Load(index);
}
