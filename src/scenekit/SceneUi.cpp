/*
 * Finds the part of an object to change and changes it, looking at hidden children too. SetText
 * and TextOf share TextField, so what one writes the other reads back. Empty references return
 * early; an object without the needed part is logged by SetText and SetFill.
 */
#include "scenekit/SceneUi.h"

#include <cstdio>

#include "platform/base/Log.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/TextMesh.h"
#include "platform/ui/UIRect.h"

namespace kit {

void Show(const sg::ObjectRef& obj, bool on) {
    Show(obj.Get(), on);
}

void Show(sg::GameObject* obj, bool on) {
    if (obj) obj->SetActive(on);
}

namespace {

std::string* TextField(sg::GameObject* obj) {
    if (!obj) return nullptr;
    if (auto* t = obj->GetComponent<sg::Text>()) return &t->text;
    if (auto* m = obj->GetComponent<sg::TextMesh>()) return &m->text;
    // The object's own parts were tried first; below it, a Text wins over a TextMesh even when the
    // TextMesh comes earlier.
    if (auto* t = obj->GetComponentInChildren<sg::Text>(true)) return &t->text;
    if (auto* m = obj->GetComponentInChildren<sg::TextMesh>(true)) return &m->text;
    return nullptr;
}

}  // namespace

void SetText(sg::GameObject* obj, const std::string& text) {
    if (!obj) return;
    if (std::string* field = TextField(obj)) {
        *field = text;
        return;
    }
    sg::Log::Write(obj->Path() + " has no text field for \"" + text + "\"");
}

std::string TextOf(const sg::GameObject* obj) {
    // The cast only lets TextField be shared: nothing is written through the pointer here.
    const std::string* field = TextField(const_cast<sg::GameObject*>(obj));
    return field ? *field : std::string();
}

void SetFill(const sg::ObjectRef& obj, float amount) {
    if (!obj) return;
    sg::Image* img = obj->GetComponent<sg::Image>();
    if (!img) img = obj->GetComponentInChildren<sg::Image>(true);
    if (!img) {
        sg::Log::Write(obj->Path() + " has no image to fill");
        return;
    }
    img->SetFillAmount(amount);
}

void PassPresses(sg::GameObject& obj) {
    for (sg::UIRect* r : obj.GetComponentsInChildren<sg::UIRect>(true)) r->raycastTarget = false;
}

std::string TwoDigits(int i) {
    char buf[16];
    // 100 gives "100", which sorts before "11", so the order holds from 0 to 99.
    std::snprintf(buf, sizeof buf, "%02d", i);
    return buf;
}

}  // namespace kit
