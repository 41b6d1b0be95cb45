/*
 * Registers SceneLink's operation and field by name, and hands each LoadScene call, with the
 * Loading panel, to LoadBehindPanel.
 */
#include "scenekit/SceneLink.h"

SG_REGISTER(SceneLink) {
    r.Op("LoadScene", &SceneLink::LoadScene);
    r.Field("Loading", &SceneLink::Loading);
}

void LoadBehindPanel(const sg::ObjectRef& loadingPanel, int sceneIndex) {
    if (loadingPanel) loadingPanel->SetActive(true);
    sg::Scenes::Load(sceneIndex);
}

void SceneLink::LoadScene(int index) {
    LoadBehindPanel(Loading, index);
}
