#pragma once
#include <functional>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/ui/OpBinding.h"
#include "platform/ui/PointerEvents.h"

namespace sg {

// StartToEnd runs from the start of a line: from the left, or from the right under a canvas that
// reads right to left. The others run the way they say in every language.
enum class SliderDirection { LeftToRight, RightToLeft, BottomToTop, TopToBottom, StartToEnd };

// A value between minValue and maxValue, set by pressing or dragging along the slider's UIRect
// (its track) or from code.
class Slider : public Component, public PointerHandler, public DragHandler {
    SG_COMPONENT(Slider)
  public:
    float minValue = 0;
    float maxValue = 1;
    bool wholeNumbers = false;  // values round to whole numbers
    bool interactable = true;
    SliderDirection direction = SliderDirection::StartToEnd;
    // Called on every change of value, with the new value as the last argument.
    std::vector<OpBinding> onValueChanged;
    std::vector<std::function<void(float)>> onValueChangedFn;

    // Always inside the current range, even after minValue or maxValue changed.
    float value() const { return Fit(value_, false); }
    // Clamped to the range (and rounded with wholeNumbers); tells the listeners when it changes.
    void SetValue(float v);
    void SetValueWithoutNotify(float v);
    // 0 at minValue, 1 at maxValue.
    float NormalizedValue() const;
    void SetNormalizedValue(float t);
    // The direction as the slider is drawn and pressed: StartToEnd made LeftToRight or RightToLeft.
    SliderDirection ShownDirection() const;

    void OnPointerDown(const PointerEventData& e) override;
    void OnDrag(const PointerEventData& e) override;

  private:
    float Fit(float v, bool logBadRange) const;
    bool Set(float v);  // true when the value changed
    void SetFromScreen(Vec2 px);
    float value_ = 0;
};

}  // namespace sg
