/*
 * Registers an image's fields for access by name, and holds the logic that plain fields can't: a
 * checked fill amount and the side a horizontal fill grows from.
 */
#include "platform/ui/Image.h"

#include <cmath>

#include "platform/base/Log.h"
#include "platform/ui/Canvas.h"

namespace sg {

SG_REGISTER(Image) {
    r.Field("sprite", &Image::sprite);
    r.Field("color", &Image::color);
    r.Field("fillMethod", &Image::fillMethod);
    r.Field("preserveAspect", &Image::preserveAspect);
    r.Field("fillOrigin", &Image::fillOrigin);
    r.Getter("fillsFromRight", &Image::FillsFromRight);
    r.Op("SetFillAmount", &Image::SetFillAmount);
    // Bound writes go through the setter, so they are clamped too.
    r.Property("fillAmount", &Image::fillAmount, &Image::SetFillAmount);
}

void Image::SetFillAmount(float amount) {
    if (std::isnan(amount)) {
        Log::Write("image " + gameObject().Path() + ": fill amount is not a number");
        return;
    }
    // A value of 1.5 is stored as 1.
    fillAmount_ = Clamp01(amount);
}

bool Image::FillsFromRight() const {
    if (fillMethod != FillMethod::Horizontal) return false;
    switch (fillOrigin) {
        case FillOrigin::Left:
            return false;
        case FillOrigin::Right:
            return true;
        case FillOrigin::Start:
            break;
    }
    // Only Start gets here: the canvas's reading direction decides.
    return Canvas::RightToLeftAt(gameObject());
}

}  // namespace sg
