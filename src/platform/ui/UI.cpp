/*
 * Finds the screen point of an object, from its UIRect if it has one and otherwise through the
 * main camera.
 */
#include "platform/ui/UI.h"

#include "platform/base/Log.h"
#include "platform/device/Screen.h"
#include "platform/media/Camera.h"
#include "platform/ui/UIRect.h"

namespace sg {

bool UI::TryScreenPointOf(const GameObject& obj, Vec2& out) {
    // Comes first so that UI elements need no camera.
    if (const UIRect* r = obj.GetComponent<UIRect>()) {
        out = r->ScreenRect().Center();
        return true;
    }
    const Camera* cam = Camera::Main();
    if (!cam) {
        Log::Write("no main camera to find " + obj.Path() + " on screen");
        return false;
    }
    const Vec3 p = cam->WorldToScreenPoint(obj.Position());
    // Depth along the view; x and y mean nothing for a point not in front of the camera.
    if (p.z <= 0) {
        Log::Write(obj.Path() + " is behind the main camera");
        return false;
    }
    out = {p.x, p.y};
    return true;
}

Vec2 UI::ScreenPointOf(const GameObject& obj) {
    Vec2 p;
    if (TryScreenPointOf(obj, p)) return p;
    return {Screen::Width() * 0.5f, Screen::Height() * 0.5f};
}

}  // namespace sg
