/*
 * Computes where a UI rectangle lies from its anchors, pivot and size. Resolve climbs through the
 * parent rectangles to the canvas and gives the rectangle in its parent's space plus the mapping
 * from there to the screen; OwnToScreen adds the element's own scale. LocalRect leaves that scale
 * out and ScreenRect includes it. Results are not cached, so each call walks the whole chain.
 */
#include "platform/ui/UIRect.h"

#include <algorithm>

#include "platform/ui/Canvas.h"

namespace sg {

SG_REGISTER(UIRect) {
    r.Field("anchorMin", &UIRect::anchorMin);
    r.Field("anchorMax", &UIRect::anchorMax);
    r.Field("pivot", &UIRect::pivot);
    r.Field("anchoredPosition", &UIRect::anchoredPosition);
    r.Field("sizeDelta", &UIRect::sizeDelta);
    r.Field("raycastTarget", &UIRect::raycastTarget);
    r.Op("Stretch", &UIRect::Stretch);
}

namespace {
Vec2 Mul(Vec2 a, Vec2 b) {
    return {a.x * b.x, a.y * b.y};
}
}  // namespace

// Makes the element fill its parent exactly, whatever its pivot.
void UIRect::Stretch() {
    anchorMin = {0, 0};
    anchorMax = {1, 1};
    anchoredPosition = {};
    sizeDelta = {};
}

bool UIRect::IsCanvasRoot() const {
    return gameObject().GetComponent<Canvas>() != nullptr;
}

UIRect* UIRect::ParentRect() const {
    if (IsCanvasRoot()) return nullptr;
    // Ancestors without a UIRect are passed over, so their scale does not count.
    for (GameObject* p = gameObject().Parent(); p; p = p->Parent())
        if (auto* r = p->GetComponent<UIRect>()) return r;
    return nullptr;
}

void UIRect::Resolve(Rect& local, Mapping& parentToScreen) const {
    const float sf = Canvas::ScaleFactor();
    Mapping canvas{{sf, sf}, {0, 0}};
    if (IsCanvasRoot()) {
        local = Canvas::ReferenceRect();
        parentToScreen = canvas;
        return;
    }
    Rect parent = Canvas::ReferenceRect();
    parentToScreen = canvas;
    if (const UIRect* p = ParentRect()) {
        Mapping grand;
        p->Resolve(parent, grand);
        parentToScreen = p->OwnToScreen(parent, grand);
    }
    // In a 100x50 parent at the origin, with anchors and pivot at 0.5, sizeDelta (20, 10) and
    // anchoredPosition (10, 0), the box is the point (50, 25), the pivot lands on (60, 25) and the
    // result is {50, 20, 20, 10}.
    const Vec2 boxMin = parent.Min() + Mul(parent.Size(), anchorMin);
    const Vec2 boxMax = parent.Min() + Mul(parent.Size(), anchorMax);
    const Vec2 size = (boxMax - boxMin) + sizeDelta;
    const Vec2 pivotPoint = boxMin + Mul(boxMax - boxMin, pivot) + anchoredPosition;
    const Vec2 min = pivotPoint - Mul(size, pivot);
    local = {min.x, min.y, size.x, size.y};
}

UIRect::Mapping UIRect::OwnToScreen(const Rect& local, const Mapping& parentToScreen) const {
    if (IsCanvasRoot()) return parentToScreen;
    // p -> c + (p - c) * s about the pivot c, then the parent's mapping.
    const Vec2 s{gameObject().localScale.x, gameObject().localScale.y};
    const Vec2 c = local.Min() + Mul(local.Size(), pivot);
    // The constant part of that formula: with c 10 and s 2 it is -10, so p 15 maps to 20.
    const Vec2 shift = c - Mul(c, s);
    return {Mul(parentToScreen.scale, s), parentToScreen.Apply(shift)};
}

Rect UIRect::LocalRect() const {
    Rect local;
    Mapping m;
    Resolve(local, m);
    return local;
}

Rect UIRect::ScreenRect() const {
    Rect local;
    Mapping m;
    Resolve(local, m);
    const Mapping own = OwnToScreen(local, m);
    const Vec2 a = own.Apply(local.Min()), b = own.Apply(local.Max());
    // A negative scale swaps the corners; sorting them keeps width and height from going negative.
    const float x0 = std::min(a.x, b.x), y0 = std::min(a.y, b.y);
    return {x0, y0, std::max(a.x, b.x) - x0, std::max(a.y, b.y) - y0};
}

}  // namespace sg
