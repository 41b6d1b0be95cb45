#include "scenekit/UiAside.h"

#include <algorithm>

namespace kit {

void UiAside::Put(sg::GameObject* obj) {
    if (!obj || !obj->activeSelf()) return;
    hidden_.emplace_back(obj);
    obj->SetActive(false);
}

void UiAside::Hide(const std::vector<sg::ObjectRef>& canvases, const std::vector<const sg::GameObject*>& keep,
                   const std::vector<sg::ObjectRef>& objects) {
    auto kept = [&](const sg::GameObject* o) { return std::find(keep.begin(), keep.end(), o) != keep.end(); };
    if (aside_) return;
    aside_ = true;
    // Listed first, hidden after: hiding runs OnDisable, which must not change what is walked.
    std::vector<sg::ObjectRef> put;
    for (const sg::ObjectRef& canvas : canvases)
        if (sg::GameObject* ui = canvas.Get())
            for (const auto& child : ui->Children())
                if (!kept(child.get())) put.emplace_back(child.get());
    for (const sg::ObjectRef& o : objects)
        if (!kept(o.Get())) put.push_back(o);
    for (const sg::ObjectRef& o : put) Put(o.Get());
}

void UiAside::Restore() {
    // A scene being unloaded is not put back together: showing its objects would wake them.
    for (const sg::ObjectRef& o : hidden_)
        if (o && !o->GetScene().TearingDown()) o->SetActive(true);
    hidden_.clear();
    aside_ = false;
}

}  // namespace kit
