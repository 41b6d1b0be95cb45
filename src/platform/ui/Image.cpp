/*
 * Registers a picture component's fields by name and guards its one private value, so the stored
 * fill amount stays a number from 0 to 1.
 */
#include "platform/ui/Image.h"

#include <cmath>

#include "platform/base/Log.h"

namespace sg {

SG_REGISTER(Image) {
    r.Field("sprite", &Image::sprite);
    r.Field("color", &Image::color);
    r.Field("fillMethod", &Image::fillMethod);
    r.Field("preserveAspect", &Image::preserveAspect);
    r.Op("SetFillAmount", &Image::SetFillAmount);
    r.Property("fillAmount", &Image::fillAmount, &Image::SetFillAmount);
}

void Image::SetFillAmount(float amount) {
    // Tested before clamping, because NaN fails every ordering comparison.
    if (std::isnan(amount)) {
        Log::Write("image " + gameObject().Path() + ": fill amount is not a number");
        return;
    }
    fillAmount_ = Clamp01(amount);
}

}  // namespace sg
