#include "platform/ui/ScrollContent.h"

#include <algorithm>
#include <cmath>

#include "platform/base/Log.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UIRect.h"

namespace sg {

SG_REGISTER(ScrollContent) {
    r.Field("horizontal", &ScrollContent::horizontal);
    r.Field("vertical", &ScrollContent::vertical);
    r.Property("offset", &ScrollContent::offset, &ScrollContent::SetOffset);
    r.Op("ScrollToStart", &ScrollContent::ScrollToStart);
}

namespace {
// The offsets along one axis that keep the content's edges outside the viewport's; content
// smaller than the viewport stays put.
void AxisRange(float viewLo, float viewHi, float contentLo, float contentHi, float& lo, float& hi) {
    lo = viewHi - contentHi;
    hi = viewLo - contentLo;
    if (lo > hi) lo = hi = 0;
}
}  // namespace

UIRect* ScrollContent::Content() const {
    if (UIRect* c = content.Get()) return c;
    for (auto& child : gameObject().Children())
        if (auto* r = child->GetComponent<UIRect>()) return r;
    return nullptr;
}

void ScrollContent::SetOffset(Vec2 wanted) {
    UIRect* c = Content();
    const UIRect* view = gameObject().GetComponent<UIRect>();
    if (!c || !view) {
        Log::Write("scroll " + gameObject().Path() + ": needs a UIRect and a content child with a UIRect");
        return;
    }
    if (!std::isfinite(wanted.x) || !std::isfinite(wanted.y)) {
        Log::Write("scroll " + gameObject().Path() + ": offset is not a number");
        return;
    }
    if (restOf_.Get() != c) {
        // A content element not seen before: where it is now is its unscrolled place.
        rest_ = c->anchoredPosition;
        offset_ = {};
        restOf_ = Ref<UIRect>(c);
    }
    // Both rectangles in the same space: the viewport's rect is the content's parent rect.
    const Rect v = view->LocalRect();
    const Rect at = c->LocalRect();
    const Vec2 moved = c->anchoredPosition - rest_;
    const Rect rest{at.x - moved.x, at.y - moved.y, at.width, at.height};
    float lo, hi;
    Vec2 next = offset_;
    if (horizontal) {
        AxisRange(v.x, v.x + v.width, rest.x, rest.x + rest.width, lo, hi);
        next.x = std::clamp(wanted.x, lo, hi);
    }
    if (vertical) {
        AxisRange(v.y, v.y + v.height, rest.y, rest.y + rest.height, lo, hi);
        next.y = std::clamp(wanted.y, lo, hi);
    }
    offset_ = next;
    c->anchoredPosition = rest_ + offset_;
}

void ScrollContent::ScrollBy(Vec2 delta) {
    SetOffset(offset_ + Vec2{horizontal ? delta.x : 0, vertical ? delta.y : 0});
}

void ScrollContent::ScrollToStart() {
    if (!horizontal || !Content() || !gameObject().GetComponent<UIRect>()) return;
    // Offsets clamp to the content's bounds, so a far one lands on the edge: moving the content
    // right shows its left end, moving it left its right end.
    constexpr float kFar = 1e9f;
    SetOffset({Canvas::RightToLeftAt(gameObject()) ? -kFar : kFar, offset_.y});
}

void ScrollContent::Start() {
    ScrollToStart();
}

void ScrollContent::OnDrag(const PointerEventData& e) {
    ScrollBy(e.delta);
}

}  // namespace sg
