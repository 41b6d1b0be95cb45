/*
 * Clears and counts the child objects under a content panel.
 */
#include "online/RowList.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"

namespace online {

void ClearRows(const sg::ObjectRef& panel) {
    sg::GameObject* p = panel.Get();
    if (!p) return;
    for (const auto& child : p->Children()) {
        child->SetActive(false);
        sg::Destroy(child.get());
    }
}

int ShownRows(const sg::ObjectRef& panel) {
    const sg::GameObject* p = panel.Get();
    if (!p) return 0;
    int n = 0;
    // A row counts only when it is switched on and not marked destroyed, so rows hidden by
    // ClearRows drop out at once.
    for (const auto& child : p->Children())
        if (child->activeSelf() && !child->IsDestroyed()) ++n;
    return n;
}

}  // namespace online
