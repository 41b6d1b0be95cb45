/*
 * Keeps a number within a range and moves it from code or by pointer. A press or drag goes through
 * SetFromScreen, which turns a pixel into a fraction of the track, then SetNormalizedValue, which
 * turns the fraction into a value, then SetValue, which stores it and tells the listeners. Set
 * does the storing for SetValue and SetValueWithoutNotify alike. Fit applies the range both there
 * and on each read of value(), so a range edited later needs no call here.
 */
#include "platform/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "platform/base/Log.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UIRect.h"

namespace sg {

SG_REGISTER(Slider) {
    r.Field("minValue", &Slider::minValue);
    r.Field("maxValue", &Slider::maxValue);
    r.Field("wholeNumbers", &Slider::wholeNumbers);
    r.Field("interactable", &Slider::interactable);
    r.Field("direction", &Slider::direction);
    r.Op("SetValue", &Slider::SetValue);
    r.Op("SetNormalizedValue", &Slider::SetNormalizedValue);
    r.Property("value", &Slider::value, &Slider::SetValue);
    r.Getter("shownDirection", &Slider::ShownDirection);
}

// Only Set passes true for logBadRange, so reading the value under a reversed range stays silent;
// the range then collapses to minValue.
float Slider::Fit(float v, bool logBadRange) const {
    float lo = minValue, hi = maxValue;
    if (hi < lo) {
        if (logBadRange) Log::Write("slider " + gameObject().Path() + ": maxValue is below minValue");
        hi = lo;
    }
    if (wholeNumbers) {
        v = std::round(v);
        // The bounds move inward to whole numbers so that clamping cannot bring a fraction back:
        // in 0.5 to 3.7, a value of 3.6 rounds to 4 and is clamped to 3.
        lo = std::ceil(lo);
        hi = std::max(lo, std::floor(hi));
    }
    return Clamp(v, lo, hi);
}

bool Slider::Set(float v) {
    if (std::isnan(v)) {
        Log::Write("slider " + gameObject().Path() + ": value is not a number");
        return false;
    }
    float fitted = Fit(v, true);
    if (fitted == value()) return false;
    value_ = fitted;
    return true;
}

void Slider::SetValueWithoutNotify(float v) {
    Set(v);
}

void Slider::SetValue(float v) {
    if (!Set(v)) return;
    CallBindings(onValueChanged, "slider " + gameObject().Path() + " onValueChanged",
                 {FieldCodec<float>::ToText(value_)});
    // A copy, since a listener may change the list while it is being walked; now gives them all
    // one number even if one of them sets the value again.
    const auto fns = onValueChangedFn;
    const float now = value_;
    for (const auto& fn : fns)
        if (fn) fn(now);
}

float Slider::NormalizedValue() const {
    return maxValue > minValue ? Clamp01((value() - minValue) / (maxValue - minValue)) : 0.0f;
}

void Slider::SetNormalizedValue(float t) {
    if (std::isnan(t)) {
        Log::Write("slider " + gameObject().Path() + ": value is not a number");
        return;
    }
    SetValue(minValue + (maxValue - minValue) * Clamp01(t));
}

SliderDirection Slider::ShownDirection() const {
    if (direction != SliderDirection::StartToEnd) return direction;
    return Canvas::RightToLeftAt(gameObject()) ? SliderDirection::RightToLeft : SliderDirection::LeftToRight;
}

void Slider::SetFromScreen(Vec2 px) {
    const UIRect* rect = gameObject().GetComponent<UIRect>();
    if (!rect) return;
    const Rect r = rect->ScreenRect();
    float t = 0;
    switch (ShownDirection()) {
        case SliderDirection::StartToEnd:  // ShownDirection has made it one of the others
        case SliderDirection::LeftToRight:
            // With r.x 100 and width 200, a press at 150 gives 0.25 here and 0.75 from right to
            // left; a track with no width gives 0 instead of a division by zero.
            t = r.width > 0 ? (px.x - r.x) / r.width : 0;
            break;
        case SliderDirection::RightToLeft:
            t = r.width > 0 ? 1 - (px.x - r.x) / r.width : 0;
            break;
        case SliderDirection::BottomToTop:
            t = r.height > 0 ? (px.y - r.y) / r.height : 0;
            break;
        case SliderDirection::TopToBottom:
            t = r.height > 0 ? 1 - (px.y - r.y) / r.height : 0;
            break;
    }
    SetNormalizedValue(t);
}

void Slider::OnPointerDown(const PointerEventData& e) {
    if (interactable) SetFromScreen(e.position);
}

void Slider::OnDrag(const PointerEventData& e) {
    if (interactable) SetFromScreen(e.position);
}

}  // namespace sg
