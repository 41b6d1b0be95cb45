#include "attack/CoverOver.h"

#include "scenekit/SceneUi.h"

SG_REGISTER(CoverOver) {}

void CoverOver::OnEnable() {
    for (const sg::ObjectRef& o : covered) kit::Show(o, false);
}

void CoverOver::OnDisable() {
    // Only the cover's own going uncovers; the whole panel hiding leaves what it covers as it is.
    if (gameObject().Parent() && gameObject().Parent()->ActiveInHierarchy())
        for (const sg::ObjectRef& o : covered) kit::Show(o, true);
}
