#pragma once
#include <string>

#include "platform/core/Color.h"
#include "platform/core/Engine.h"

namespace sg {

// How a partly filled image is cut (health bars, cooldown rings).
enum class FillMethod { Horizontal, Vertical, Radial90, Radial180, Radial360 };
// Where a horizontal fill starts: at the start of a line (the left, or the right under a canvas
// that reads right to left), or at a fixed side whatever the reading direction.
enum class FillOrigin { Start, Left, Right };

// A UI picture: a sprite by name, tinted by color, optionally cut by fillAmount.
class Image : public Component {
    SG_COMPONENT(Image)
  public:
    std::string sprite;  // picture name ("base:variant" draws as base); empty: a plain rectangle
    Color color = Color::White();
    FillMethod fillMethod = FillMethod::Horizontal;
    FillOrigin fillOrigin = FillOrigin::Start;
    bool preserveAspect = false;

    float fillAmount() const { return fillAmount_; }  // 0..1; 1 draws the whole picture
    // Clamped to 0..1; a value that is not a number is logged and ignored.
    void SetFillAmount(float amount);
    // Whether a horizontal fill grows from the right edge, as drawn.
    bool FillsFromRight() const;

  private:
    float fillAmount_ = 1.0f;
};

}  // namespace sg
